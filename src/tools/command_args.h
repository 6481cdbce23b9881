// Reading the numbers, times and rule names given on the command line of the
// analysis commands, and quoting a bad argument in an error message.
#pragma once

#include <cstdint>
#include <string>

namespace play {

// True when `text` is a whole decimal number from low to high: digits, a
// minus sign before them allowed, nothing else (no blank, no plus sign). It
// is then in `value`, which is otherwise left as it was.
bool parse_number(const char* text, long low, long high, long& value);

inline bool parse_number(const char* text, int low, int high, int& value) {
    long v = 0;
    if (!parse_number(text, low, high, v)) return false;
    value = static_cast<int>(v);
    return true;
}

// The longest time per move the tools take, in seconds.
constexpr long MAX_SECONDS = 3600;
// What a time option takes, for its error messages.
constexpr const char* SECONDS_TAKEN = "seconds above 0 up to 3600, to the millisecond";

// A time in plain decimal seconds, to the millisecond ("10", "0.5", ".05"):
// digits with at most one point and three digits after it, above 0 and at
// most MAX_SECONDS. True with the time in `ms`, which is otherwise left as
// it was (so "0x10", "1e1", " 2" and "+2" are refused).
bool parse_seconds(const char* text, int32_t& ms);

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
