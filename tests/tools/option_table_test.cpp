// The tools' option table: defaults, values of every kind, the first error
// of a command line in its words, the help's option lines; and think --time
// and match --movetime, which take and refuse the same texts.
#include "tools/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_binary.h"

namespace {

using tools::Option;
using tools::OptionKind;

// The fields start at values that differ from the defaults in OPTIONS, with both flags true, so a
// field that set_defaults failed to write would show up in the test.
struct Sample {
    int count = -7;
    bool counted = true;
    int ms = -7;
    int mode = -7;
    int64_t bytes = -7;
    std::string name = "unset";
    bool quick = true;
    std::string said;
    const char* input = nullptr;
};

// A handler of this kind returns an empty string when it takes the value, else the message to
// print after the tool's name.
std::string take_said(Sample& s, const char* text) {
    if (text[0] == '!') return "--say: no shouting";
    s.said = text;
    return "";
}

// On entry i is the index of the option itself; on success it is left on the last word used, so
// that reading goes on with the next one. For "tavro sample --pair a", i is 2 and argc is 4, so
// the second word is missing and the pair is refused.
std::string take_pair(Sample& s, int argc, char** argv, int& i) {
    if (i + 2 >= argc) return "--pair needs two words";
    s.said = std::string(argv[i + 1]) + "+" + argv[i + 2];
    i += 2;
    return "";
}

// Takes one plain word only. Returning false for a second word, or for one that begins with a
// dash, leads to the "unknown option" message. The pointer is kept without a copy, so the argument
// text must outlive the Sample.
bool take_input(Sample& s, const char* text) {
    if (s.input != nullptr || text[0] == '-') return false;
    s.input = text;
    return true;
}

// In help texts {range} and {default} are filled in from low, high and fallback, which gives "1 to
// 9 (default 3)" for --count. A row without help gets no line in the help but is still read. The
// seen field records that the option was given, apart from its value.
const Option<Sample> OPTIONS[] = {
    {.name = "--count",
     .value_name = "N",
     .kind = OptionKind::number,
     .low = 1,
     .high = 9,
     .fallback = 3,
     .whole = &Sample::count,
     .seen = &Sample::counted,
     .help = "how many, {range} (default {default})"},
    {.name = "--time", .value_name = "S", .kind = OptionKind::seconds, .whole = &Sample::ms},
    {.name = "--rules", .kind = OptionKind::rules, .whole = &Sample::mode},
    {.name = "--memory",
     .value_name = "SIZE",
     .kind = OptionKind::size,
     .fallback = 64,
     .size = &Sample::bytes,
     .help = "memory"},
    {.name = "--name",
     .value_name = "FILE",
     .kind = OptionKind::text,
     .text = &Sample::name,
     .takes = "a file name"},
    {.name = "--quick",
     .flag = &Sample::quick,
     .head = "--quick, --rather-long-head",
     .help = "no waiting,\nat all"},
    {.name = "--say",
     .value_name = "WORDS",
     .kind = OptionKind::value,
     .take = take_said,
     .missing = "--say needs words"},
    {.name = "--pair", .kind = OptionKind::words, .words = take_pair},
};

// The third member is appended to the "unknown option" message, and take_input is offered the
// words that are no option of the table.
const tools::CommandLine<Sample> LINE = {"sample", OPTIONS, " (see --help)", take_input};

// Reads `args` after the tool's name; the status and what went to stderr.
int read_args(const std::vector<const char*>& args, Sample& s, std::string& err) {
    std::vector<char*> argv = {const_cast<char*>("tavro"), const_cast<char*>("sample")};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    // Defaults are set before each reading, so a Sample used twice does not keep its earlier
    // option values: --count would otherwise still be 6 on the next call.
    tools::set_defaults<Sample>(OPTIONS, s);
    testing::internal::CaptureStderr();
    // The 2 is the index of the first word to read, past "tavro" and "sample".
    const int status = tools::read_options(LINE, static_cast<int>(argv.size()), argv.data(), 2, s);
    err = testing::internal::GetCapturedStderr();
    return status;
}

TEST(OptionTable, DefaultsThenEveryKindOfValue) {
    Sample s;
    std::string err;
    ASSERT_EQ(read_args({}, s, err), 0);
    EXPECT_EQ(s.count, 3);
    EXPECT_FALSE(s.counted);
    EXPECT_EQ(s.bytes, 64);
    EXPECT_FALSE(s.quick);
    // A plain word may stand between options. "0.5" is stored as 500 ms, "2K" as 2 * 1024 = 2048
    // bytes, and king-race as 2, its place from 0 in the order normal, kamikazi, king-race.
    ASSERT_EQ(read_args({"--count", "5", "in.pdn", "--time", "0.5", "--rules", "king-race",
                         "--memory", "2K", "--name", "f", "--quick", "--say", "-x", "--count", "6"},
                        s, err),
              0)
        << err;
    EXPECT_EQ(s.count, 6);  // the last one given
    EXPECT_TRUE(s.counted);
    EXPECT_EQ(s.ms, 500);
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(s.bytes, 2048);
    EXPECT_EQ(s.name, "f");
    EXPECT_TRUE(s.quick);
    EXPECT_EQ(s.said, "-x");  // a value is the next word, whatever it looks like
    EXPECT_STREQ(s.input, "in.pdn");
    // The --quick after the pair checks that reading resumes beyond both words; were i not moved
    // on, "a" would be offered to take_input.
    ASSERT_EQ(read_args({"--pair", "a", "b", "--quick"}, s, err), 0) << err;
    EXPECT_EQ(s.said, "a+b");
    EXPECT_TRUE(err.empty());
}

struct ErrorCase {
    std::vector<const char*> args;
    const char* message;  // after "tavro sample: "
};

// An option takes the next word even if that is another option's name, so "--count --quick" is a
// bad value and not a missing one. A value joined with "=" is not split off, which makes the whole
// word unknown.
const ErrorCase ERROR_CASES[] = {
    {{"--bogus"}, "unknown option '--bogus' (see --help)"},
    {{"--count=5"}, "unknown option '--count=5' (see --help)"},
    {{"in", "more"}, "unknown option 'more' (see --help)"},
    {{"--count"}, "--count needs a value (a whole number from 1 to 9)"},
    {{"--count", "0"}, "bad value for --count: '0' (a whole number from 1 to 9)"},
    {{"--count", "--quick"}, "bad value for --count: '--quick' (a whole number from 1 to 9)"},
    {{"--time", "1e1"},
     "bad value for --time: '1e1' (seconds above 0 up to 3600, to the millisecond)"},
    {{"--rules", "chess"}, "bad value for --rules: 'chess' (normal, kamikazi or king-race)"},
    {{"--rules"}, "--rules needs a value (normal, kamikazi or king-race)"},
    {{"--memory", "0"},
     "bad value for --memory: '0' (1 to 2147483647 bytes, or a number with K, M or G)"},
    {{"--name", ""}, "bad value for --name: '' (a file name)"},
    {{"--say"}, "--say needs words"},
    {{"--say", "!x"}, "--say: no shouting"},
    {{"--pair", "a"}, "--pair needs two words"},
    // The first error in the order of the command line is the one told.
    {{"--count", "0", "--bogus"}, "bad value for --count: '0' (a whole number from 1 to 9)"},
    {{"--bogus", "--count", "0"}, "unknown option '--bogus' (see --help)"},
};

TEST(OptionTable, TheFirstErrorIsOneLineWithWhatTheOptionTakes) {
    for (const ErrorCase& c : ERROR_CASES) {
        Sample s;
        std::string err;
        EXPECT_EQ(read_args(c.args, s, err), 2) << c.message;
        EXPECT_EQ(err, std::string("tavro sample: ") + c.message + "\n");
    }
}

TEST(OptionTable, HelpLinesLineUpAtTheColumn) {
    // Help starts at column 16. "--memory SIZE" just fits: two spaces of indent, 13 characters and
    // one space. A longer head gets a line of its own, and a newline inside the help continues at
    // the same column. The -h line comes from option_lines, not from the table.
    EXPECT_EQ(tools::option_lines<Sample>(OPTIONS, 16),
              "  --count N     how many, 1 to 9 (default 3)\n"
              "  --memory SIZE memory\n"
              "  --quick, --rather-long-head\n"
              "                no waiting,\n"
              "                at all\n"
              "  -h, --help    show this help and exit\n");
}

// think --time and match --movetime read their seconds alike: each text is
// taken by both (and the two options then meet --iq, which both refuse
// beside a time) or refused by both, in the same words.
class TimeOptions : public e2e::BinaryTest {};

TEST_F(TimeOptions, ThinkAndMatchTakeAndRefuseTheSameTexts) {
    // The texts pass through a shell, so the quotes in "' 2'" and "''" are removed there: the
    // tools receive a space with a 2, and an empty word.
    struct Case {
        const char* text;  // as the shell reads it
        bool taken;
    };
    const Case cases[] = {
        {"1", true},    {"0.5", true},      {".05", true},   {"0.001", true},   {"007", true},
        {"3600", true}, {"3600.000", true}, {"0", false},    {"0.0004", false}, {"3600.001", false},
        {"1e1", false}, {"0x10", false},    {"' 2'", false}, {"+2", false},     {"-1", false},
        {"5.", false},  {"''", false},      {"1,5", false},  {"inf", false},
    };
    // Adding --iq makes both commands end with status 2 even when the time is accepted, so no
    // search or match is run. The message tells the two apart: the clash with --iq means the time
    // was taken, a bad value means it was refused.
    for (const Case& c : cases) {
        const e2e::RunResult think =
            run(std::string("think B:W21-32:B1-12 --time ") + c.text + " --iq 5");
        const e2e::RunResult match = run(std::string("match --movetime ") + c.text + " --iq 5");
        EXPECT_EQ(think.status, 2) << c.text;
        EXPECT_EQ(match.status, 2) << c.text;
        const bool think_took = think.err == "tavro think: --time and --iq exclude each other\n";
        const bool match_took =
            match.err == "tavro match: --iq and --movetime exclude each other\n";
        EXPECT_EQ(think_took, c.taken) << c.text << ": " << think.err;
        EXPECT_EQ(match_took, c.taken) << c.text << ": " << match.err;
        if (c.taken) continue;
        // Cuts at the space before the quoted value, leaving for example " '0' (seconds ...)" with
        // its newline. The option names differ, so only this tail can be compared. If the quote is
        // not found, npos + 1 wraps to 0, the whole message is kept and the comparison fails.
        const std::string think_said = think.err.substr(think.err.find(": '") + 1);
        EXPECT_EQ(match.err, "tavro match: bad value for --movetime:" + think_said) << c.text;
    }
}

}  // namespace
