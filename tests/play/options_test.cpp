// The command line: every option, its values and its errors, as a table.
#include "play/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play::OptionsAction;

struct OptionCase {
    std::vector<const char*> args;
    OptionsAction action;
    // Expected configuration (checked when the action is run).
    bool headless = false;
    int64_t memory = 0;
    int scale = 0;
    const char* printer = "tavro-printer.txt";
    const char* script = "";
    const char* screenshot = "";
    const char* text_dump = "";
};

const OptionCase CASES[] = {
    {{}, OptionsAction::run},
    {{"--help"}, OptionsAction::help},
    {{"--version"}, OptionsAction::version},
    {{"--headless", "--help"}, OptionsAction::help},
    {{"--memory", "60101"}, OptionsAction::run, false, 60101},
    {{"--memory", "640K"}, OptionsAction::run, false, 640 * 1024},
    {{"--memory", "20m"}, OptionsAction::run, false, 20 * 1024 * 1024},
    {{"--memory", "1G"}, OptionsAction::run, false, 1024 * 1024 * 1024},
    {{"--memory=1"}, OptionsAction::run, false, 1},
    {{"--memory", "2147483647"}, OptionsAction::run, false, 2147483647},
    {{"--memory", "2147483648"}, OptionsAction::error},
    {{"--memory", "2G"}, OptionsAction::error},
    {{"--memory", "0"}, OptionsAction::error},
    {{"--memory", "-5"}, OptionsAction::error},
    {{"--memory", "12KB"}, OptionsAction::error},
    {{"--memory", "K"}, OptionsAction::error},
    {{"--memory", "99999999999999999999"}, OptionsAction::error},
    {{"--memory"}, OptionsAction::error},
    {{"--scale", "3"}, OptionsAction::run, false, 0, 3},
    {{"--scale", "0"}, OptionsAction::error},
    {{"--scale", "17"}, OptionsAction::error},
    {{"--scale", "2x"}, OptionsAction::error},
    {{"--printer", "lpt.txt"}, OptionsAction::run, false, 0, 0, "lpt.txt"},
    {{"--printer", ""}, OptionsAction::error},
    {{"--headless", "--script", "s.txt", "--screenshot", "a.png", "--text-dump", "t.txt"},
     OptionsAction::run,
     true,
     0,
     0,
     "tavro-printer.txt",
     "s.txt",
     "a.png",
     "t.txt"},
    {{"--screenshot=x.png"}, OptionsAction::run, false, 0, 0, "tavro-printer.txt", "", "x.png"},
    {{"--headless=yes"}, OptionsAction::error},
    {{"--fast"}, OptionsAction::error},
    {{"-h"}, OptionsAction::error},
    {{"perft"}, OptionsAction::error},
    {{"--script"}, OptionsAction::error},
    {{"--script", "s.txt"}, OptionsAction::error},  // only the headless machine takes a script
    {{"--script=s.txt", "--screenshot", "a.png"}, OptionsAction::error},
};

std::string joined(const std::vector<const char*>& args) {
    std::string s;
    for (const char* a : args) s += std::string(" ") + a;
    return s;
}

TEST(Options, ParseTable) {
    for (const OptionCase& c : CASES) {
        std::vector<const char*> argv = {"tavro"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const play::Options o = play::parse_options(static_cast<int>(argv.size()), argv.data());
        const std::string what = joined(c.args);
        ASSERT_EQ(o.action, c.action) << what << ": " << o.error;
        if (c.action == OptionsAction::error) {
            EXPECT_FALSE(o.error.empty()) << what;
            EXPECT_EQ(o.error.find('\n'), std::string::npos) << what;
            continue;
        }
        if (c.action != OptionsAction::run) continue;
        EXPECT_EQ(o.config.headless, c.headless) << what;
        EXPECT_EQ(o.config.memory, c.memory) << what;
        EXPECT_EQ(o.config.scale, c.scale) << what;
        EXPECT_EQ(o.config.printer, c.printer) << what;
        EXPECT_EQ(o.config.script, c.script) << what;
        EXPECT_EQ(o.config.screenshot, c.screenshot) << what;
        EXPECT_EQ(o.config.text_dump, c.text_dump) << what;
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = play::usage_text();
    for (const char* name :
         {"--help", "--version", "--memory", "--scale", "--printer", "--headless", "--script",
          "--screenshot", "--text-dump", "tavro-printer.txt", "tavro perft", "tavro think",
          "tavro match", "tavro pdn", "--iq"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

}  // namespace
