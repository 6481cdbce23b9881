// The headless backend: script parsing, key and mouse delivery, virtual time,
// the wait command, the end of the script and the watchdog, run()'s errors.
#include "platform/headless.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace {

using namespace platform;

// Files of their own per test: ctest runs the tests side by side.
std::string temp_path(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "tavro-" + test->test_suite_name() + "-" + test->name() + "-" +
           name;
}

std::string write_file(const std::string& name, const std::string& text) {
    std::string path = temp_path(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs program headless on the given script text.
int run_script(const std::string& script, const std::function<int()>& program, std::string& error,
               Config config = Config{}) {
    config.headless = true;
    config.printer = "";
    config.script = write_file("script.txt", script);
    return run(config, program, error);
}

// Polls the keyboard until the script ends the program; collects the codes.
std::vector<int> collect_keys(const std::string& script) {
    std::vector<int> keys;
    std::string error;
    int status = run_script(
        script,
        [&] {
            for (;;) {
                uint8_t ch;
                if (console_input(ch)) keys.push_back(ch);
            }
            return 1;
        },
        error);
    EXPECT_EQ(status, 0) << error;
    return keys;
}

// ---------------------------------------------------------------------------
// Parsing.

TEST(HeadlessParse, KeyNames) {
    struct Case {
        const char* name;
        int code;
        bool extended;
    } cases[] = {
        {"a", 'a', false},       {"A", 'A', false},    {"7", '7', false},     {"~", '~', false},
        {"space", 32, false},    {"enter", 13, false}, {"esc", 27, false},    {"tab", 9, false},
        {"backspace", 8, false}, {"hash", '#', false}, {"f1", 59, true},      {"f10", 68, true},
        {"F3", 61, true},        {"up", 72, true},     {"down", 80, true},    {"left", 75, true},
        {"right", 77, true},     {"home", 71, true},   {"end", 79, true},     {"pgup", 73, true},
        {"pgdn", 81, true},      {"ins", 82, true},    {"del", 83, true},     {"kp7", 71, true},
        {"kp8", 72, true},       {"kp9", 73, true},    {"kp4", 75, true},     {"kp5", 76, true},
        {"kp6", 77, true},       {"kp1", 79, true},    {"kp2", 80, true},     {"kp3", 81, true},
        {"ctrl-a", 1, false},    {"ctrl-c", 3, false}, {"ctrl-z", 26, false}, {"CTRL-F", 6, false},
    };
    for (const Case& c : cases) {
        uint8_t code = 0;
        bool extended = !c.extended;
        ASSERT_TRUE(headless::parse_key_name(c.name, code, extended)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(extended, c.extended) << c.name;
    }
    for (const char* bad : {"f11", "f0", "kp0", "ctrl-1", "ctrl-", "foo", "#", "\x01", ""}) {
        uint8_t code;
        bool extended;
        EXPECT_FALSE(headless::parse_key_name(bad, code, extended)) << bad;
    }
}

TEST(HeadlessParse, Commands) {
    headless::Script script;
    std::string error;
    ASSERT_TRUE(
        headless::parse_script("# a comment\n"
                               "  key a f1   # trailing comment\n"
                               "\n"
                               "text  x#y \n"
                               "wait 25\r\n"
                               "mouse 10 20\n"
                               "press right\n"
                               "release right\n"
                               "click 639 479\n"
                               "screenshot out.png\n"
                               "textdump out.txt # comment\n",
                               "s.txt", script, error))
        << error;
    using headless::Op;
    std::vector<Op> ops;
    for (const auto& item : script.items) ops.push_back(item.op);
    EXPECT_EQ(ops, (std::vector<Op>{Op::key, Op::key, Op::key, Op::key, Op::key, Op::key, Op::key,
                                    Op::wait, Op::mouse, Op::press, Op::release, Op::mouse,
                                    Op::press, Op::release, Op::screenshot, Op::text_dump}));
    std::string text;
    for (int i = 2; i < 7; ++i) text += static_cast<char>(script.items[i].code);
    EXPECT_EQ(text, " x#y ");  // the rest of the line after one blank
    EXPECT_TRUE(script.items[1].extended);
    EXPECT_EQ(script.items[1].line, 2);
    EXPECT_EQ(script.items[7].ticks, 25);
    EXPECT_EQ(script.items[9].button, 2);
    EXPECT_EQ(script.items[11].x, 639);
    EXPECT_EQ(script.items[12].button, 1);
    EXPECT_EQ(script.items[15].path, "out.txt");
}

TEST(HeadlessParse, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"key a\njump 3\n", "s.txt:2: unknown command 'jump'"},
        {"key a\n\nkey b f12\n", "s.txt:3: unknown key name 'f12'"},
        {"key\n", "s.txt:1: key needs at least one key name"},
        {"wait\n", "s.txt:1: wait needs a tick count"},
        {"wait -3\n", "s.txt:1: wait needs a tick count"},
        {"wait 1x\n", "s.txt:1: wait needs a tick count"},
        {"mouse 1\n", "s.txt:1: mouse needs a position X Y (0..639, 0..479)"},
        {"click 640 0\n", "s.txt:1: click needs a position X Y (0..639, 0..479)"},
        {"press middle\n", "s.txt:1: press needs left or right"},
        {"screenshot\n", "s.txt:1: screenshot needs one file name"},
    };
    for (const Case& c : cases) {
        headless::Script script;
        std::string error;
        EXPECT_FALSE(headless::parse_script(c.text, "s.txt", script, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// The web page's scripts may leave out the output file (the page shows
// it); one file at most, and the headless backend still needs it.
TEST(HeadlessScript, PageOutputsMayLeaveOutTheFile) {
    headless::Script script;
    std::string error;
    ASSERT_TRUE(headless::parse_script("textdump\nscreenshot shot.png\n", "s", script, error, true))
        << error;
    ASSERT_EQ(script.items.size(), 2u);
    EXPECT_EQ(script.items[0].op, headless::Op::text_dump);
    EXPECT_EQ(script.items[0].path, "");
    EXPECT_EQ(script.items[1].path, "shot.png");
    EXPECT_FALSE(headless::parse_script("textdump a b\n", "s", script, error, true));
    EXPECT_EQ(error, "s:1: textdump needs one file name");
    EXPECT_FALSE(headless::parse_script("textdump\n", "s", script, error));
}

TEST(HeadlessRun, BadScriptsStopBeforeTheProgram) {
    bool ran = false;
    auto program = [&] {
        ran = true;
        return 0;
    };
    std::string error;
    EXPECT_EQ(run_script("key a\nkey nokey\n", program, error), 2);
    EXPECT_EQ(error, temp_path("script.txt") + ":2: unknown key name 'nokey'");
    Config config;
    config.headless = true;
    config.script = temp_path("does-not-exist.txt");
    EXPECT_EQ(run(config, program, error), 2);
    EXPECT_EQ(error, config.script + ": cannot read the script");
    EXPECT_FALSE(ran);
}

// A FIFO named as the script is refused at once instead of waiting for a
// writer for ever.
TEST(HeadlessRun, AFifoAsTheScriptIsRefusedAtOnce) {
    Config config;
    config.headless = true;
    config.script = temp_path("script.fifo");
    std::remove(config.script.c_str());
    ASSERT_EQ(mkfifo(config.script.c_str(), 0666), 0);
    alarm(20);  // a blocked open ends the test run instead of hanging it
    std::string error;
    EXPECT_EQ(run(
                  config, [] { return 0; }, error),
              2);
    alarm(0);
    EXPECT_EQ(error, config.script + ": cannot read the script");
    std::remove(config.script.c_str());
}

// ---------------------------------------------------------------------------
// Keys.

TEST(HeadlessRun, KeysOnePerPollExtendedAsZeroThenScanCode) {
    EXPECT_EQ(collect_keys("key a f1 ctrl-c kp5\ntext Hi!\nkey esc enter\n"),
              (std::vector<int>{'a', 0, 59, 3, 0, 76, 'H', 'i', '!', 27, 13}));
}

TEST(HeadlessRun, EachKeyGoesToOnePoll) {
    std::vector<int> polls;  // result of each poll: -1 for nothing
    std::string error;
    run_script(
        "key x y\n",
        [&] {
            for (;;) {
                uint8_t ch;
                polls.push_back(console_input(ch) ? ch : -1);
            }
            return 0;
        },
        error);
    EXPECT_EQ(polls, (std::vector<int>{'x', 'y'}));  // the third poll ends the run
}

TEST(HeadlessRun, ExhaustedScriptEndsTheProgramWithStatus0AndWritesExitFiles) {
    Config config;
    config.screenshot = temp_path("exit.png");
    config.text_dump = temp_path("exit.txt");
    std::remove(config.screenshot.c_str());
    std::remove(config.text_dump.c_str());
    bool after = false;
    std::string error;
    int status = run_script(
        "",
        [&] {
            set_video_mode(3);
            for (char c : std::string("bye")) teletype(static_cast<uint8_t>(c));
            uint8_t ch;
            console_input(ch);
            after = true;
            return 7;
        },
        error, config);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(after);
    EXPECT_EQ(read_file(config.text_dump).substr(0, 4), "bye\n");
    EXPECT_EQ(read_file(config.screenshot).substr(1, 3), "PNG");
}

TEST(HeadlessRun, ProgramStatusAndExitProgram) {
    std::string error;
    EXPECT_EQ(run_script(
                  "", [] { return 5; }, error),
              5);
    EXPECT_EQ(run_script(
                  "key a\n",
                  [] {
                      exit_program(1);
                      return 0;
                  },
                  error),
              1);
}

// ---------------------------------------------------------------------------
// Mouse.

TEST(HeadlessRun, MouseEventsAreEachSeenByAMouseRead) {
    struct Seen {
        int x, y, buttons;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::vector<int> keys;
    std::string error;
    run_script(
        "mouse 10 20\npress right\nclick 100 50\nkey z\n",
        [&] {
            for (;;) {
                uint8_t ch;
                if (console_input(ch)) keys.push_back(ch);
                int x, y;
                int b = mouse_read(x, y);
                if (seen.empty() || !(seen.back() == Seen{x, y, b})) seen.push_back({x, y, b});
            }
            return 0;
        },
        error);
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {10, 20, 0}, {10, 20, 2}, {100, 50, 2}, {100, 50, 3}, {100, 50, 2}}));
    EXPECT_EQ(keys, (std::vector<int>{'z'}));
}

TEST(HeadlessRun, MouseWaitsUntilTheProgramHasTakenTheKey) {
    std::vector<std::string> log;
    std::string error;
    run_script(
        "key a\nmouse 5 6\n",
        [&] {
            for (;;) {
                uint8_t ch;
                if (console_input(ch)) log.push_back(std::string("key ") + static_cast<char>(ch));
                int x, y;
                mouse_read(x, y);
                log.push_back("mouse " + std::to_string(x));
            }
            return 0;
        },
        error);
    EXPECT_EQ(log, (std::vector<std::string>{"key a", "mouse 320", "mouse 5"}));
}

TEST(HeadlessRun, TheLastKeyIsHandledEvenWhenTheProgramReadsTheMouseFirst) {
    bool handled = false;
    std::string error;
    run_script(
        "key q\n",
        [&] {
            for (;;) {
                uint8_t ch = 0;
                bool got = console_input(ch);
                int x, y;
                mouse_read(x, y);
                if (got && ch == 'q') handled = true;
            }
            return 0;
        },
        error);
    EXPECT_TRUE(handled);
}

// ---------------------------------------------------------------------------
// Virtual time.

uint32_t wait_ticks(uint32_t n) {
    uint32_t start = bios_ticks();
    while (bios_ticks() < start + n) relax();
    return bios_ticks();
}

TEST(HeadlessRun, VirtualTimeIsFastAndRepeatable) {
    std::vector<uint32_t> first, second;
    for (auto* out : {&first, &second}) {
        std::string error;
        auto real_start = std::chrono::steady_clock::now();
        run_script(
            "key a\n",
            [&] {
                out->push_back(bios_ticks());
                out->push_back(wait_ticks(25));
                // A retrace wait: while the bit is set, then while it is clear.
                int reads = 0;
                while (port_in(0x3DA) & 8) ++reads;
                while (!(port_in(0x3DA) & 8)) ++reads;
                out->push_back(static_cast<uint32_t>(reads));
                uint8_t ch;
                for (;;) {
                    if (console_input(ch)) out->push_back(bios_ticks());
                }
                return 0;
            },
            error);
        EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(2));
    }
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], 0u);
    EXPECT_EQ(first[1], 25u);
    EXPECT_GT(first[2], 10u);  // the retrace wait took many reads, all virtual
}

TEST(HeadlessRun, WaitHoldsTheScriptForTicksOfVirtualTime) {
    std::vector<uint32_t> at;
    std::string error;
    run_script(
        "key a\nwait 36\nkey b\nwait 0\nkey c\n",
        [&] {
            for (;;) {
                uint8_t ch;
                if (console_input(ch)) at.push_back(bios_ticks());
            }
            return 0;
        },
        error);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 0u);
    EXPECT_GE(at[1], 36u);
    EXPECT_LE(at[1], 37u);
    EXPECT_EQ(at[2], at[1]);  // the keyboard polls themselves add 1 ms each only
}

TEST(HeadlessRun, IdlePollsAdvanceOneMillisecond) {
    headless::Script script;
    std::string error;
    ASSERT_TRUE(headless::parse_script("wait 1000\n", "s", script, error));
    headless::HeadlessBackend backend(script);
    for (int i = 0; i < 10; ++i) backend.idle_poll();
    EXPECT_EQ(backend.virtual_us(), 10 * headless::IDLE_POLL_US);
    backend.relax();
    EXPECT_EQ(backend.virtual_us(), 10 * headless::IDLE_POLL_US + headless::RELAX_US);
    EXPECT_EQ(headless::ticks_to_us(18), 988658);
}

// ---------------------------------------------------------------------------
// Files written from the script, and the watchdog.

TEST(HeadlessRun, ScreenshotAndTextDumpCommandsWriteAtThatPoint) {
    std::string dump = temp_path("mid.txt"), shot = temp_path("mid.png");
    std::remove(dump.c_str());
    std::remove(shot.c_str());
    std::string error;
    run_script(
        "key a\ntextdump " + dump + "\nscreenshot " + shot + "\nkey b\n",
        [&] {
            set_video_mode(0x12);
            for (;;) {
                uint8_t ch;
                if (console_input(ch)) {
                    teletype(ch);
                    teletype('!');
                }
            }
            return 0;
        },
        error);
    std::string text = read_file(dump);
    EXPECT_EQ(text.substr(0, 3), "a!\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
    EXPECT_EQ(read_file(shot).substr(1, 3), "PNG");
}

TEST(HeadlessRun, WatchdogEndsAStuckScript) {
    std::string error;
    int64_t polls = 0;
    ::testing::internal::CaptureStderr();
    int status = run_script(
        "mouse 1 1\n",
        [&] {
            for (;;) {  // never reads the mouse
                uint8_t ch;
                console_input(ch);
                ++polls;
            }
            return 3;
        },
        error);
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, headless::STUCK_STATUS);
    EXPECT_GE(polls, 600000);  // ten virtual minutes of 1 ms polls
    EXPECT_NE(message.find("script.txt:1:"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
}

// A key behind a held button, while the program follows only the mouse
// (the pull-down menu): the script cannot go on, and says where, in one
// virtual minute. Whether the key is still at the head of the script or was
// handed over just before the program stopped reading the keyboard.
TEST(HeadlessRun, AKeyThatOnlyTheMouseCouldFollowEndsTheRunWithStatus3) {
    struct Case {
        const char* script;
        bool poll_first;  // one keyboard poll before the mouse-only loop
        const char* where;
    };
    const Case cases[] = {
        {"press right\nkey r\nrelease right\n", false, ":2:"},
        {"key a\n# the menu\npress right\n", true, ":1:"},
    };
    for (const Case& c : cases) {
        std::string error;
        int64_t reads = 0;
        ::testing::internal::CaptureStderr();
        const int status = run_script(
            c.script,
            [&] {
                uint8_t ch;
                if (c.poll_first) console_input(ch);
                int x, y;
                for (;;) {
                    mouse_read(x, y);  // a menu: the buttons alone end it
                    relax();
                    ++reads;
                }
                return 0;
            },
            error);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, headless::STUCK_STATUS) << c.script;
        EXPECT_EQ(message.rfind("tavro: " + temp_path("script.txt") + c.where, 0), 0u) << message;
        EXPECT_NE(message.find("reads only the mouse"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
        EXPECT_LT(reads, 1000000);  // about a minute of reads, not ten
    }
}

TEST(HeadlessRun, WatchdogEndsAProgramThatNeverPolls) {
    std::string error;
    ::testing::internal::CaptureStderr();
    int status = run_script(
        "",
        [] {
            for (;;) bios_ticks();
            return 3;
        },
        error);
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_NE(message.find("has ended"), std::string::npos) << message;
}

}  // namespace
