// Owns the SDL2 window and the picture in it: the emulated screen drawn
// straight into the window's own surface (no renderer: the cheapest way
// everywhere, and sharp), only where it changed, letterboxed, with
// full-screen switching.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/picture_fit.h"

namespace platform::sdl_window {

// How the window is full screen: not, by its window manager's own state, or
// by covering the display itself (where no manager keeps such a state).
enum class FullScreen { off, by_manager, by_hand };

struct Window {
    SDL_Window* window = nullptr;
    SDL_Surface* source = nullptr;  // frame's pixels, in the window surface's layout
    uint32_t source_format = 0;
    std::unique_ptr<Frame> frame;  // the picture last rendered
    RenderCachePtr cache;          // the screen that picture shows
    uint64_t generation = 0;       // screen_generation() of that picture
    FullScreen full_screen = FullScreen::off;
    bool host_cursor = true;        // the desktop's pointer shown over the window
    SDL_Rect windowed{0, 0, 0, 0};  // where the content was before full screen by hand
};

// Creates the window "tavro" at 640x480 times the scale (0 = choose; held to
// what fits the desktop, which a larger request is told in one line). On
// failure sets error and leaves nothing open.
bool open_window(Window& w, int scale, std::string& error);
void close_window(Window& w);

// Draws what changed on the screen since the last picture; returns whether
// anything did.
bool present_if_changed(Window& w);
// Draws the whole picture again (after an expose or a resize).
void repaint(Window& w);
void toggle_fullscreen(Window& w);
// Full screen by hand: covers the display the window is now on again, after
// a move to another display or a change of the display's size; otherwise
// does nothing.
void refit_fullscreen(Window& w);
// Hides the desktop's pointer over the window while the program shows its
// own, which follows the mouse, so there are never two.
void match_host_cursor(Window& w);

// Where the picture lies in the window now, in window coordinates.
picture_fit::View current_view(const Window& w);

}  // namespace platform::sdl_window
