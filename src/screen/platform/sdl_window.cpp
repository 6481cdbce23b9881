// The SDL2 window: creation, the nearest-neighbour letterboxed picture and
// full-screen switching.
#include "screen/platform/sdl_window.h"

#include <mutex>

#include "screen/platform/machine.h"

namespace platform::sdl_window {

namespace {

int initial_scale(int requested) {
    SDL_Rect bounds{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            bounds.w = mode.w;
            bounds.h = mode.h;
        }
    }
    return sdl_view::window_scale(requested, bounds.w, bounds.h);
}

bool create_renderer(Window& w) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (!w.renderer) {
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w.renderer) {
        return false;
    }
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  640, 480);
    return w.texture != nullptr;
}

void draw(Window& w) {
    int out_width = 0;
    int out_height = 0;
    SDL_GetRendererOutputSize(w.renderer, &out_width, &out_height);
    int shown_width = 0;
    int shown_height = 0;
    sdl_view::shown_size(w.frame->width, w.frame->height, shown_width, shown_height);
    const sdl_view::View view =
        sdl_view::fit_view(out_width, out_height, shown_width, shown_height);
    const SDL_Rect source{0, 0, w.frame->width, w.frame->height};
    const SDL_Rect target{view.x, view.y, view.width, view.height};
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, &source, &target);
    SDL_RenderPresent(w.renderer);
}

}  // namespace

bool open_window(Window& w, int scale, std::string& error) {
    const int factor = initial_scale(scale);
    w.window = SDL_CreateWindow("tavro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                640 * factor, 480 * factor, SDL_WINDOW_RESIZABLE);
    if (!w.window || !create_renderer(w)) {
        error = "no display available (use --headless)";
        close_window(w);
        return false;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    w.frame = std::make_unique<Frame>();
    w.generation = screen_generation() - 1;  // the first check renders
    return true;
}

void close_window(Window& w) {
    if (w.texture) SDL_DestroyTexture(w.texture);
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    if (w.window) SDL_DestroyWindow(w.window);
    w.texture = nullptr;
    w.renderer = nullptr;
    w.window = nullptr;
}

bool present_if_changed(Window& w) {
    const uint64_t generation = screen_generation();
    if (generation == w.generation) {
        return false;
    }
    w.generation = generation;
    render(*w.frame);
    const SDL_Rect area{0, 0, w.frame->width, w.frame->height};
    SDL_UpdateTexture(w.texture, &area, w.frame->pixels, w.frame->width * 4);
    draw(w);
    return true;
}

void repaint(Window& w) {
    if (w.frame && w.frame->width > 0) {
        draw(w);
    }
}

void toggle_fullscreen(Window& w) {
    w.fullscreen = !w.fullscreen;
    SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    int shown_width = 640;
    int shown_height = 480;
    if (w.frame && w.frame->width > 0) {
        sdl_view::shown_size(w.frame->width, w.frame->height, shown_width, shown_height);
    }
    return sdl_view::fit_view(window_width, window_height, shown_width, shown_height);
}

}  // namespace platform::sdl_window
