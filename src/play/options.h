// The binary's command line: backend, memory budget, window scale and the
// files of the printer and of a headless run. With no option the program
// runs exactly as it would without a command line.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace play {

enum class OptionsAction { run, help, version, error };

struct Options {
    OptionsAction action = OptionsAction::run;
    platform::Config config;
    bool home = false;  // --home: work in the game's own data folder
    std::string error;  // one line, set when action is error
};

Options parse_options(int argc, const char* const* argv);

// The game's --help: its options, then the tools with one line each.
const char* usage_text();

}  // namespace play
