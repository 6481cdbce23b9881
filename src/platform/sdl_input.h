// Owns the window backend's input hand-over: SDL keyboard and mouse events
// from the window thread to the machine's keyboard queue and mouse state.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/picture_fit.h"
#include "platform/sdl_host.h"

namespace platform::sdl_input {

// The window thread's input state.
struct Input {
    sdl_host::WindowHost* host = nullptr;
    bool drop_text = false;  // the text event of a key press already taken
    bool fullscreen_request = false;
    // Mouse states not yet handed on: a button change waits until the program
    // has read the previous one, so a quick click is never lost between two
    // polls of the program.
    struct MouseState {
        int x, y, buttons;
    };
    static constexpr int PENDING_CAPACITY = 32;
    MouseState pending[PENDING_CAPACITY] = {};
    int pending_count = 0;
    uint32_t sdl_buttons = 0;    // SDL button mask as the events tell it
    int buttons = 0;             // as last handed on
    bool unseen_change = false;  // buttons changed; the program has not read them yet
    uint64_t change_reads = 0;   // host->mouse_reads() when they changed
    uint32_t change_ms = 0;      // SDL_GetTicks() then
};

// A keyboard, text or mouse event; the view is where the picture lies.
void handle_event(Input& input, const SDL_Event& event, const picture_fit::View& view);

// Hands on what pending mouse states the program is ready for; true while
// some are still held back.
bool flush_mouse(Input& input);

}  // namespace platform::sdl_input
