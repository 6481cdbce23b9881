// Reading the times and rule names given on the command line of the tools,
// and the one way a tool refuses its command line.
#pragma once

#include <cstdint>
#include <string>

namespace tools {

// The longest time per move the tools take, in seconds.
constexpr long MAX_SECONDS = 3600;
// What a time option takes, for its error messages.
constexpr const char* SECONDS_TAKEN = "seconds above 0 up to 3600, to the millisecond";

// A time in plain decimal seconds, to the millisecond ("10", "0.5", ".05"):
// digits with at most one point and three digits after it, above 0 and at
// most MAX_SECONDS. True with the time in `ms`, which is otherwise left as
// it was (so "0x10", "1e1", " 2" and "+2" are refused).
bool parse_seconds(const char* text, int32_t& ms);

// What a --rules option takes, for its error messages.
constexpr const char* RULE_MODES_TAKEN = "normal, kamikazi or king-race";

// The rule mode a --rules option names: "normal", "kamikazi" or
// "king-race" (rules::RuleMode 0 to 2); false, mode untouched, otherwise.
bool parse_rule_mode(const char* text, int& mode);

// "tavro TOOL: MESSAGE" on stderr; returns 2, the status of a bad command
// line.
int fail(const char* tool, const std::string& message);

}  // namespace tools
