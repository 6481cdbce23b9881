// The shared text readers: whole numbers take digits and a minus sign only
// (the forms strtol would let through refused), trimming takes blanks and
// tabs, and quoting keeps a message on one readable line.
#include "platform/parse_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

TEST(ParseText, WholeNumbersAreDigitsAndAMinusOnly) {
    for (const NumberCase& c : NUMBER_CASES) {
        int64_t value = 42;
        EXPECT_EQ(platform::parse_number(c.text, int64_t{-10}, int64_t{300}, value), c.taken)
            << "'" << c.text << "'";
        EXPECT_EQ(value, c.taken ? c.value : 42) << "'" << c.text << "'";
    }
}

TEST(ParseText, TheIntFormTakesTheSameTextsWithinItsRange) {
    int value = 42;
    EXPECT_TRUE(platform::parse_number("-5", -10, 300, value));
    EXPECT_EQ(value, -5);
    EXPECT_FALSE(platform::parse_number("4294967301", -10, 300, value));  // 5 beyond 2^32
    EXPECT_FALSE(platform::parse_number("+5", -10, 300, value));
    EXPECT_EQ(value, -5);
}

TEST(ParseText, TrimmedTakesBlanksAndTabsAtBothEnds) {
    const char* const cases[][2] = {
        {"", ""},          {" \t ", ""},      {"a", "a"},
        {" a b\t", "a b"}, {"\ta=1 ", "a=1"}, {"a\n", "a\n"},  // a newline is no blank
    };
    for (const auto& c : cases) EXPECT_EQ(platform::trimmed(c[0]), c[1]) << "'" << c[0] << "'";
}

TEST(ParseText, QuotedKeepsOneShortLine) {
    EXPECT_EQ(platform::quoted("x"), "'x'");
    EXPECT_EQ(platform::quoted("a\nb\x7f"), "'a?b?'");
    const std::string long_text(platform::QUOTED_ARG_MAX + 1, 'z');
    EXPECT_EQ(platform::quoted(long_text),
              "'" + std::string(platform::QUOTED_ARG_MAX, 'z') + "'...");
}

}  // namespace
