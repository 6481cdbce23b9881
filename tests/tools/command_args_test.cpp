// The tools' time reader takes plain decimals only, the forms strtod would
// let through refused.
#include "tools/command_args.h"

#include <gtest/gtest.h>

namespace {

// The ms field carries both the verdict and the value. Zero can stand for a refusal because a time
// of zero is itself refused.
struct SecondsCase {
    const char* text;
    int32_t ms;  // 0: refused
};

// Accepted times run from 1 to 3600000 ms. A fourth decimal is refused even well above a
// millisecond, as "1.2345" shows.
const SecondsCase SECONDS_CASES[] = {
    {"10", 10000},
    {"0.5", 500},
    {".05", 50},
    {"0.001", 1},
    {"007", 7000},
    {"3600", 3600000},
    {"3600.000", 3600000},
    {"3600.001", 0},
    {"99999999999999999999", 0},
    {"0", 0},
    {"0.000", 0},
    {"0.0001", 0},  // below the millisecond
    {"1.2345", 0},
    {"5.", 0},
    {".", 0},
    {"", 0},
    {"0x10", 0},
    {"1e1", 0},
    {" 2", 0},
    {"2 ", 0},
    {"+2", 0},
    {"-2", 0},
    {"1.2.3", 0},
    {"inf", 0},
    {"nan", 0},
    {"1,5", 0},
};

TEST(CommandArgs, SecondsArePlainDecimalsToTheMillisecond) {
    for (const SecondsCase& c : SECONDS_CASES) {
        // No case expects -7, so finding it afterwards shows that a refusal left the output
        // untouched.
        int32_t ms = -7;
        const bool taken = tools::parse_seconds(c.text, ms);
        EXPECT_EQ(taken, c.ms != 0) << "'" << c.text << "'";
        EXPECT_EQ(ms, c.ms != 0 ? c.ms : -7) << "'" << c.text << "'";
    }
    int32_t ms = -7;
    EXPECT_FALSE(tools::parse_seconds(nullptr, ms));
}

}  // namespace
