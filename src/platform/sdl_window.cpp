// The SDL2 window: creation, the letterboxed picture in the window surface
// and full-screen switching.
#include "platform/sdl_window.h"

#include <cstdio>
#include <mutex>

#include "platform/machine.h"
#include "platform/sdl_x11.h"

namespace platform::sdl_window {

namespace {

SDL_Rect desktop_bounds() {
    SDL_Rect bounds{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            bounds.w = mode.w;
            bounds.h = mode.h;
        }
    }
    return bounds;
}

// The window's first size; a --scale the desktop cannot hold is said in one
// line, with what is used instead.
void initial_size(int requested, int& width, int& height) {
    const SDL_Rect bounds = desktop_bounds();
    picture_fit::window_size(requested, bounds.w, bounds.h, width, height);
    if (requested <= 0 || width >= 640 * requested) return;
    const int scale = picture_fit::window_scale(requested, bounds.w, bounds.h);
    if (width == 640 * scale) {
        std::fprintf(stderr, "tavro: scale %d does not fit the %dx%d desktop; using %d\n",
                     requested, bounds.w, bounds.h, scale);
    } else {
        std::fprintf(stderr,
                     "tavro: scale %d does not fit the %dx%d desktop; using a %dx%d window\n",
                     requested, bounds.w, bounds.h, width, height);
    }
}

// The window surface, with the frame wrapped as a surface of the same pixel
// layout so blits are plain copies; nullptr when the window has none.
SDL_Surface* target(Window& w) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) return nullptr;
    uint32_t format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
        format = SDL_PIXELFORMAT_ARGB8888;  // SDL converts while it copies
    }
    if (!w.source || w.source_format != format) {
        if (w.source) SDL_FreeSurface(w.source);
        w.source =
            SDL_CreateRGBSurfaceWithFormatFrom(w.frame->pixels, 640, 480, 32, 640 * 4, format);
        w.source_format = format;
        if (w.source) SDL_SetSurfaceBlendMode(w.source, SDL_BLENDMODE_NONE);
    }
    return w.source ? surface : nullptr;
}

picture_fit::View view_in(const Window& w, int width, int height) {
    int shown_width = 640;
    int shown_height = 480;
    if (w.frame->width > 0) {
        picture_fit::shown_size(w.frame->width, w.frame->height, shown_width, shown_height);
    }
    return picture_fit::fit_view(width, height, shown_width, shown_height);
}

// Copies an area of the frame into the surface; a whole scale is a plain
// pixel repeat, a picture shrunk to fit is filtered so it stays legible.
void blit(Window& w, SDL_Surface* surface, const picture_fit::View& view, const FrameArea& area,
          SDL_Rect& drawn) {
    SDL_Rect source{area.x, area.y, area.width, area.height};
    const bool whole = view.width % 640 == 0 && view.width >= 640;
    if (whole) {
        const int across = view.width / w.frame->width;
        const int down = view.height / w.frame->height;
        drawn = {view.x + area.x * across, view.y + area.y * down, area.width * across,
                 area.height * down};
        SDL_BlitScaled(w.source, &source, surface, &drawn);
        return;
    }
    source = {0, 0, w.frame->width, w.frame->height};
    drawn = {view.x, view.y, view.width, view.height};
#if SDL_VERSION_ATLEAST(2, 0, 16)
    if (w.source_format == surface->format->format) {
        SDL_SoftStretchLinear(w.source, &source, surface, &drawn);
        return;
    }
#endif
    SDL_BlitScaled(w.source, &source, surface, &drawn);
}

// Full screen by hand, where no window manager keeps a full-screen state
// (none runs, or one like twm that only frames windows): the content over
// the whole display it is on, its frame's title bar and borders pushed off
// the display; and back exactly where and as large as it was.
void place(Window& w, const SDL_Rect& rect) {
    if (!sdl_x11::place_content(w.window, rect)) {
        SDL_SetWindowPosition(w.window, rect.x, rect.y);
        SDL_SetWindowSize(w.window, rect.w, rect.h);
    }
}

void fill_display(Window& w) {
    SDL_Rect bounds{0, 0, 640, 480};
    const int display = SDL_GetWindowDisplayIndex(w.window);
    SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
    place(w, bounds);
    SDL_RaiseWindow(w.window);
}

void cover_display(Window& w, bool full) {
    if (!full) {
        place(w, w.windowed);
        return;
    }
    if (!sdl_x11::content_rect(w.window, w.windowed)) {
        SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
        SDL_GetWindowSize(w.window, &w.windowed.w, &w.windowed.h);
    }
    fill_display(w);
}

}  // namespace

bool open_window(Window& w, int scale, std::string& error) {
    // The window system's own shared-memory picture where there is one: a
    // renderer behind the surface would redraw and upload the whole window
    // for every small change (and on a software OpenGL, cost far more).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    int width = 640;
    int height = 480;
    initial_size(scale, width, height);
    w.window = SDL_CreateWindow("tavro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_RESIZABLE);
    w.frame = std::make_unique<Frame>();
    w.cache = make_render_cache();
    if (!w.window || !SDL_GetWindowSurface(w.window)) {
        error = "no display available (use --headless)";
        close_window(w);
        return false;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    sdl_x11::survive_lost_windows();
    w.generation = screen_generation() - 1;  // the first check renders
    return true;
}

void close_window(Window& w) {
    if (w.source) SDL_FreeSurface(w.source);
    if (w.window) SDL_DestroyWindow(w.window);
    w.source = nullptr;
    w.window = nullptr;
}

bool present_if_changed(Window& w) {
    const uint64_t generation = screen_generation();
    if (generation == w.generation) {
        return false;
    }
    w.generation = generation;
    const int height = w.frame->height;
    const FrameArea area = render_changes(*w.frame, *w.cache);
    if (area.width <= 0 || area.height <= 0) {
        return false;
    }
    SDL_Surface* surface = target(w);
    if (!surface) return false;
    if (w.frame->height != height) {
        repaint(w);  // a new mode: the bars may have moved
        return true;
    }
    const picture_fit::View view = view_in(w, surface->w, surface->h);
    SDL_Rect drawn;
    blit(w, surface, view, area, drawn);
    SDL_UpdateWindowSurfaceRects(w.window, &drawn, 1);
    return true;
}

void repaint(Window& w) {
    if (w.frame->width <= 0) return;
    SDL_Surface* surface = target(w);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const picture_fit::View view = view_in(w, surface->w, surface->h);
    SDL_Rect drawn;
    blit(w, surface, view, {0, 0, w.frame->width, w.frame->height}, drawn);
    SDL_UpdateWindowSurface(w.window);
}

// Full screen is the window manager's state where it keeps one, and is
// left the way it was entered.
void toggle_fullscreen(Window& w) {
    if (w.full_screen == FullScreen::off) {
        w.full_screen = sdl_x11::manager_has_fullscreen(w.window) ? FullScreen::by_manager
                                                                  : FullScreen::by_hand;
        if (w.full_screen == FullScreen::by_manager) {
            SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            cover_display(w, true);
        }
    } else {
        if (w.full_screen == FullScreen::by_manager) {
            SDL_SetWindowFullscreen(w.window, 0);
        } else {
            cover_display(w, false);
        }
        w.full_screen = FullScreen::off;
    }
    repaint(w);
}

void refit_fullscreen(Window& w) {
    if (w.full_screen != FullScreen::by_hand) return;
    fill_display(w);
    repaint(w);
}

void match_host_cursor(Window& w) {
    bool program_pointer = false;
    {
        std::lock_guard<std::mutex> lock(machine_mutex);
        program_pointer = machine.mouse_present && machine.pointer_level > 0;
    }
    if (program_pointer == w.host_cursor) {
        w.host_cursor = !program_pointer;
        SDL_ShowCursor(w.host_cursor ? SDL_ENABLE : SDL_DISABLE);
    }
}

picture_fit::View current_view(const Window& w) {
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(w.window, &window_width, &window_height);
    return view_in(w, window_width, window_height);
}

}  // namespace platform::sdl_window
