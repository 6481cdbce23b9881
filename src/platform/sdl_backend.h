// The window backend: the emulated screen in a real SDL2 window, with sound.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace platform {

// Opens the window and runs program() on a worker thread while this thread
// keeps the window live. Returns the program's exit status, or 2 with error
// set when no window can be opened.
int run_sdl(const Config& config, const std::function<int()>& program, std::string& error);

}  // namespace platform
