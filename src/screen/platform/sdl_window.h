// Owns the SDL2 window, its renderer and the streaming texture the emulated
// screen is shown through, with full-screen switching and the letterbox view.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "screen/platform/backend.h"
#include "screen/platform/sdl_view.h"

namespace platform::sdl_window {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<Frame> frame;  // the picture last rendered
    uint64_t generation = 0;       // screen_generation() of that picture
    bool fullscreen = false;
    bool host_cursor = true;  // the desktop's pointer shown over the window
};

// Creates the window "tavro" at 640x480 times the scale (0 = choose). On
// failure sets error and leaves nothing open.
bool open_window(Window& w, int scale, std::string& error);
void close_window(Window& w);

// Renders and shows the screen if it changed since the last picture; returns
// whether it did.
bool present_if_changed(Window& w);
// Shows the last picture again (after an expose or a resize).
void repaint(Window& w);
void toggle_fullscreen(Window& w);
// Hides the desktop's pointer over the window while the program shows its
// own, which follows the mouse, so there are never two.
void match_host_cursor(Window& w);

// Where the picture lies in the window now, in window coordinates.
sdl_view::View current_view(const Window& w);

}  // namespace platform::sdl_window
