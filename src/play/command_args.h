// Reading the numbers given on the command line of the analysis commands.
#pragma once

namespace play {

// True when `text` is a whole decimal number from low to high; it is then
// in `value`, which is otherwise left as it was.
bool parse_number(const char* text, long low, long high, long& value);

inline bool parse_number(const char* text, int low, int high, int& value) {
    long v = 0;
    if (!parse_number(text, low, high, v)) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace play
