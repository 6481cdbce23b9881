// The tools' argument readers: whole numbers and times in seconds take plain
// decimals only, the forms strtol and strtod would let through refused.
#include "tools/command_args.h"

#include <gtest/gtest.h>

#include "platform/parse_text.h"

namespace {

struct SecondsCase {
    const char* text;
    int32_t ms;  // 0: refused
};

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
        int32_t ms = -7;
        const bool taken = play::parse_seconds(c.text, ms);
        EXPECT_EQ(taken, c.ms != 0) << "'" << c.text << "'";
        EXPECT_EQ(ms, c.ms != 0 ? c.ms : -7) << "'" << c.text << "'";
    }
    int32_t ms = -7;
    EXPECT_FALSE(play::parse_seconds(nullptr, ms));
}

struct NumberCase {
    const char* text;
    bool taken;
    int64_t value;
};

const NumberCase NUMBER_CASES[] = {
    {"20", true, 20},  {"-5", true, -5},   {"0", true, 0},    {"300", true, 300},
    {"301", false, 0}, {"-11", false, 0},  {" 5", false, 0},  {"5 ", false, 0},
    {"+5", false, 0},  {"0x10", false, 0}, {"1e1", false, 0}, {"", false, 0},
    {"-", false, 0},   {"--5", false, 0},  {"5-", false, 0},  {"99999999999999999999", false, 0},
};

TEST(CommandArgs, WholeNumbersAreDigitsAndAMinusOnly) {
    for (const NumberCase& c : NUMBER_CASES) {
        int64_t value = 42;
        EXPECT_EQ(platform::parse_number(c.text, int64_t{-10}, int64_t{300}, value), c.taken)
            << "'" << c.text << "'";
        EXPECT_EQ(value, c.taken ? c.value : 42) << "'" << c.text << "'";
    }
}

}  // namespace
