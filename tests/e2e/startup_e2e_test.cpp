// The real binary, headless: the memory report, the notice screen, the
// choice of graphics screen, and the command line's errors.
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_binary.h"

namespace {

using e2e::BinaryTest;

constexpr uint32_t BLACK = 0x000000FF;
constexpr uint32_t WHITE = 0xFFFFFFFF;

// The rows of a dump from the memory report on.
std::vector<std::string> from_report(const std::string& dump) {
    std::vector<std::string> rows;
    std::istringstream in(dump);
    bool seen = false;
    for (std::string line; std::getline(in, line);) {
        seen = seen || line.find("Bytes free") != std::string::npos;
        if (seen) rows.push_back(line);
    }
    rows.resize(2);
    return rows;
}

TEST_F(BinaryTest, OneByteOverTheBookEndsOutOfMemory) {
    const e2e::RunResult r = run_script("", "--memory 60101");
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string dump = read("exit.txt");
    // The book area is taken, so the book file is loaded first (the shipped
    // one, found beside the sources when the working directory has none).
    EXPECT_EQ(dump_row(dump, 2).rfind("Loaded sbook.txt, size=", 0), 0u) << dump;
    EXPECT_EQ(from_report(dump),
              (std::vector<std::string>{"1 Bytes free, -300 Trans elements.", "Out of memory!"}));
    // The screen is gone when the program ends: stderr says it too.
    EXPECT_EQ(r.err,
              "tavro: Out of memory! The budget of 60101 bytes is 5199 bytes short of a "
              "transposition table (--memory 65300 or more)\n");
}

TEST_F(BinaryTest, ABudgetBelowOneHundredElementsEndsOutOfMemory) {
    const e2e::RunResult r = run_script("", "--memory 5199");
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string dump = read("exit.txt");
    // No book area, so no book file: the report is the first line.
    EXPECT_EQ(dump_row(dump, 1), "5199 Bytes free, 0 Trans elements.");
    EXPECT_EQ(dump_row(dump, 2), "Out of memory!");
    EXPECT_NE(
        r.err.find("5199 bytes is 1 byte short of a transposition table (--memory 5200 or more)"),
        std::string::npos)
        << r.err;
}

TEST_F(BinaryTest, TheBookFileIsLoadedBeforeTheReport) {
    write("sbook.txt", "=1\r\n1115,2218\r\n.\r\n");
    const e2e::RunResult r = run_script("", "--memory 64199");
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string dump = read("exit.txt");
    EXPECT_EQ(dump_row(dump, 2), "Loaded sbook.txt, size=3");
    EXPECT_EQ(from_report(dump),
              (std::vector<std::string>{"4099 Bytes free, 0 Trans elements.", "Out of memory!"}));
}

// A FIFO in the book's place is refused at once; the program goes on with
// the built-in book instead of waiting for a writer for ever.
TEST_F(BinaryTest, AFifoAsTheBookFileCannotBeOpened) {
    ASSERT_EQ(mkfifo(file("sbook.txt").c_str(), 0666), 0);
    const e2e::RunResult r = run_script("", "--memory 64199");
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string dump = read("exit.txt");
    EXPECT_EQ(dump_row(dump, 2), "Cannot open book!") << dump;
    EXPECT_EQ(from_report(dump)[0], "4099 Bytes free, 0 Trans elements.");
}

// The report stays up for the 25-tick pause before the notice screen; a
// script can read it during that pause.
TEST_F(BinaryTest, TheMemoryReportShowsDuringThePause) {
    const e2e::RunResult r = run_script("wait 5\ntextdump report.txt\n", "--memory 1264100");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string dump = read("report.txt");
    EXPECT_EQ(from_report(dump)[0], "1204000 Bytes free, 100000 Trans elements.") << dump;
}

TEST_F(BinaryTest, TheNoticeScreenAsksForTheGraphicsScreen) {
    const e2e::RunResult r = run_script("textdump notice.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string dump = read("notice.txt");
    EXPECT_NE(dump_row(dump, 1).find("T A V R O"), std::string::npos) << dump;
    EXPECT_NE(dump.find("English draughts"), std::string::npos);
    EXPECT_EQ(dump_row(dump, 23),
              "  (You can now hit SPACE for default VGA, or select CGA,EGA,VGA modes)");
    EXPECT_EQ(dump_row(dump, 24), "");
    EXPECT_EQ(dump_row(dump, 25),
              "     Hit SPACE or LEFT MOUSE BUTTON to continue.. (or type c,e,v)");
    // The notice replaced the memory report; the yellow text shows in the picture.
    EXPECT_EQ(dump.find("Bytes free"), std::string::npos);
}

TEST_F(BinaryTest, CGivesTheTwoColourScreen) {
    const e2e::RunResult r = run_script("key x c\nscreenshot graphics.png\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const e2e::Picture p = picture("graphics.png");
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 200);
    for (uint32_t colour : p.colours()) {
        EXPECT_TRUE(colour == BLACK || colour == WHITE) << std::hex << colour;
    }
}

TEST_F(BinaryTest, SpaceGivesTheSixteenColourScreen) {
    const e2e::RunResult r = run_script("key space\nscreenshot graphics.png\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const e2e::Picture p = picture("graphics.png");
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 480);
    // The intro follows at once, in more colours than the two-colour screen has.
    EXPECT_GT(p.colours().size(), 2u);
}

TEST_F(BinaryTest, ALeftClickGivesTheSixteenColourScreenToo) {
    const e2e::RunResult r = run_script("mouse 100 100\npress left\nscreenshot graphics.png\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(picture("graphics.png").height, 480);
}

TEST_F(BinaryTest, TheNoticeScreenIsYellowOnBlackInTextMode) {
    const e2e::RunResult r = run_script("screenshot notice.png\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const e2e::Picture p = picture("notice.png");
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 400);
    const auto colours = p.colours();
    EXPECT_TRUE(colours.count(BLACK));
    EXPECT_TRUE(colours.count(0xFFFF55FF)) << "yellow";
    EXPECT_TRUE(colours.count(WHITE)) << "bright white question";
}

TEST_F(BinaryTest, HelpAndVersion) {
    const e2e::RunResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--memory SIZE"), std::string::npos);
    const e2e::RunResult version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tavro ", 0), 0u) << version.out;
}

TEST_F(BinaryTest, BadCommandLinesGiveOneLineAndStatusTwo) {
    const e2e::Refusal cases[] = {
        {"--frobnicate", ""},
        {"--memory 12Q", ""},
        {"--memory", ""},
        {"--scale 0", ""},
        {"--headless --script missing.txt", ""},
    };
    expect_refused(cases, "tavro: ");
}

TEST_F(BinaryTest, NoDisplayWithoutHeadlessGivesStatusTwo) {
    const e2e::RunResult r = run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

}  // namespace
