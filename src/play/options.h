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

// A size in bytes, or with a K, M or G suffix (powers of 1024). Accepts
// 1 byte .. 2147483647 bytes, the range of the budget.
bool parse_size(const std::string& text, int64_t& bytes);

// What --memory takes, for the messages of the game and the tools.
constexpr const char* MEMORY_SIZES = "1 to 2147483647 bytes, or a number with K, M or G";

// "bad memory size 'VALUE' (1 to 2147483647 bytes, ...)": the one message of
// a --memory value parse_size refuses.
std::string bad_memory_size(const std::string& value);

// The game's --help: its options, then the tools with one line each.
const char* usage_text();

}  // namespace play
