// The SDL2 window: creation, the letterboxed picture in the window surface
// and full-screen switching.
#include "screen/platform/sdl_window.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <mutex>

#include "screen/platform/machine.h"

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
    sdl_view::window_size(requested, bounds.w, bounds.h, width, height);
    if (requested <= 0 || width >= 640 * requested) return;
    const int scale = sdl_view::window_scale(requested, bounds.w, bounds.h);
    if (width == 640 * scale) {
        std::fprintf(stderr, "tavro: scale %d does not fit the %dx%d desktop; using %d\n", requested,
                     bounds.w, bounds.h, scale);
    } else {
        std::fprintf(stderr, "tavro: scale %d does not fit the %dx%d desktop; using a %dx%d window\n",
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
        w.source = SDL_CreateRGBSurfaceWithFormatFrom(w.frame->pixels, 640, 480, 32, 640 * 4, format);
        w.source_format = format;
        if (w.source) SDL_SetSurfaceBlendMode(w.source, SDL_BLENDMODE_NONE);
    }
    return w.source ? surface : nullptr;
}

sdl_view::View view_in(const Window& w, int width, int height) {
    int shown_width = 640;
    int shown_height = 480;
    if (w.frame->width > 0) {
        sdl_view::shown_size(w.frame->width, w.frame->height, shown_width, shown_height);
    }
    return sdl_view::fit_view(width, height, shown_width, shown_height);
}

// Copies an area of the frame into the surface; a whole scale is a plain
// pixel repeat, a picture shrunk to fit is filtered so it stays legible.
void blit(Window& w, SDL_Surface* surface, const sdl_view::View& view, const FrameArea& area,
          SDL_Rect& drawn) {
    SDL_Rect source{area.x, area.y, area.width, area.height};
    const bool whole = view.width % 640 == 0 && view.width >= 640;
    if (whole) {
        const int across = view.width / w.frame->width;
        const int down = view.height / w.frame->height;
        drawn = {view.x + area.x * across, view.y + area.y * down, area.width * across, area.height * down};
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

// Whether a window manager looks after the window. Full screen is a request
// to it; without one, the window is made to cover the display by hand.
bool has_window_manager(SDL_Window* window) {
#if defined(TAVRO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        // An ICCCM window manager owns the WM_Sn selection of its screen.
        char name[32];
        std::snprintf(name, sizeof name, "WM_S%d", DefaultScreen(display));
        return XGetSelectionOwner(display, XInternAtom(display, name, False)) != None;
    }
#else
    (void)window;
#endif
    return true;
}

// Full screen without a window manager: borderless, over the whole display
// the window is on; and back to where it was.
// The window, borderless, over the whole of the display it is on.
void fill_display(Window& w) {
    SDL_Rect bounds{0, 0, 640, 480};
    const int display = SDL_GetWindowDisplayIndex(w.window);
    SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
    SDL_SetWindowBordered(w.window, SDL_FALSE);
    SDL_SetWindowPosition(w.window, bounds.x, bounds.y);
    SDL_SetWindowSize(w.window, bounds.w, bounds.h);
}

void cover_display(Window& w, bool full) {
    if (full) {
        SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
        SDL_GetWindowSize(w.window, &w.windowed.w, &w.windowed.h);
        fill_display(w);
    } else {
        SDL_SetWindowSize(w.window, w.windowed.w, w.windowed.h);
        SDL_SetWindowPosition(w.window, w.windowed.x, w.windowed.y);
        SDL_SetWindowBordered(w.window, SDL_TRUE);
    }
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
    w.window = SDL_CreateWindow("tavro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
    w.frame = std::make_unique<Frame>();
    w.cache = make_render_cache();
    if (!w.window || !SDL_GetWindowSurface(w.window)) {
        error = "no display available (use --headless)";
        close_window(w);
        return false;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 240);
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
    const sdl_view::View view = view_in(w, surface->w, surface->h);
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
    const sdl_view::View view = view_in(w, surface->w, surface->h);
    SDL_Rect drawn;
    blit(w, surface, view, {0, 0, w.frame->width, w.frame->height}, drawn);
    SDL_UpdateWindowSurface(w.window);
}

void toggle_fullscreen(Window& w) {
    w.fullscreen = !w.fullscreen;
    if (has_window_manager(w.window)) {
        SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else {
        cover_display(w, w.fullscreen);
    }
    repaint(w);
}

void refit_fullscreen(Window& w) {
    if (!w.fullscreen || has_window_manager(w.window)) return;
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

sdl_view::View current_view(const Window& w) {
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(w.window, &window_width, &window_height);
    return view_in(w, window_width, window_height);
}

}  // namespace platform::sdl_window
