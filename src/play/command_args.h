// Reading the numbers and rule names given on the command line of the
// analysis commands, and quoting a bad argument in an error message.
#pragma once

#include <string>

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

// The rule mode a --rules option names: "normal", "kamikazi" or
// "king-race" (rules::RuleMode 0 to 2); false, mode untouched, otherwise.
bool parse_rule_mode(const char* text, int& mode);

// The most of an argument an error message repeats.
constexpr size_t QUOTED_ARG_MAX = 60;

// The argument in single quotes, cut to its first 60 characters (then
// followed by "..."), so a message stays one readable line whatever was
// typed; control characters show as '?'.
std::string quoted(const std::string& text);

}  // namespace play
