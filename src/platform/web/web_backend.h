// The web backend's entry: the program run in a browser tab, drawn into the
// page's canvas, fed by its key and mouse events, yielding to the browser
// (Asyncify) whenever it waits.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace platform {

// Runs program() in the page and returns its status. The page's ?script=
// names a key script, which plays its keys and mouse actions on the real
// clock.
int run_web(const Config& config, const std::function<int()>& program, std::string& error);

}  // namespace platform
