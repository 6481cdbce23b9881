// Owns what the window learns from X about its window manager: whether it
// keeps a full-screen state of its own, and where its frame puts the window.
#pragma once

#include <SDL.h>

namespace platform::sdl_x11 {

// Keeps the process alive through an X error about a window that is gone: a
// window manager that quits destroys its frames while the library still
// asks about them, and Xlib's own handler would end the program for it.
// Other errors go to the handler there was before.
void survive_lost_windows();

// Whether full screen is best asked of the window manager: on X, one that
// announces the EWMH full-screen state (_NET_WM_STATE_FULLSCREEN); off X,
// always (the platform's own full screen is the only one).
bool manager_has_fullscreen(SDL_Window* window);

// Where the window's content is on the screen now, as the X server has it;
// false off X.
bool content_rect(SDL_Window* window, SDL_Rect& rect);

// Puts the window's content exactly at rect, asking for the position its
// window manager's frame needs for that (a frame puts the content below its
// title bar); false off X.
bool place_content(SDL_Window* window, const SDL_Rect& rect);

}  // namespace platform::sdl_x11
