// Reading the numbers given on the command line of the analysis commands.
#include "play/command_args.h"

#include <cstdlib>

namespace play {

bool parse_number(const char* text, long low, long high, long& value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

}  // namespace play
