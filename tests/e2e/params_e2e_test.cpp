// Headless runs of the real binary: the parameter listing and editor on
// "/", and a parameter test match started with Z that plays and tallies
// its games.
#include <regex>
#include <string>

#include "e2e/run_binary.h"

namespace {

using e2e::BinaryTest;

// Past the notice and the intro to the standard board, the pointer parked
// off the board.
constexpr const char* TO_THE_BOARD = "mouse 630 470\nkey space\nkey space\n";

class ParamsRun : public BinaryTest {
   protected:
    // Row r of a dump without its trailing blanks.
    static std::string row(const std::string& dump, int r) {
        std::string line = dump_row(dump, r);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }
};

TEST_F(ParamsRun, TheListingTheEditorAndBackToTheBoard) {
    const e2e::RunResult r = run_script(std::string(TO_THE_BOARD) +
                                        "key /\nwait 5\ntextdump listing.txt\n"
                                        "key m\ntext 900\nkey enter\nwait 5\ntextdump edited.txt\n"
                                        "key esc\nwait 5\ntextdump board.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string listing = read("listing.txt");
    const char* rows[] = {
        "",
        "/S: Short look-ahead stops @ IQ 30",
        "/K: Killer mode = 1",
        "/P: Deep-scan pref-moves = 1",
        "/V: Varied play mode = 1",
        "/B: Opening book mode = 1",
        "/D: End-game Database = 1, /O: Eval rnd offset = 7",
        "/A: Bestline display = 15, /G: Doublegen = 0",
        "/C: Hash table depth = 22",
        "/M: Man Value = 1220, /N: King Value = 1600",
        "/F: fwd-prune = 1, /W: Window size = 550",
        "/Z: Test search = 0",
        "/I:IQ level = 20,  /T: Time per move = 10",
        "Last = 0/10 sec, 0 nodes, 0 Hits, 0 Misses.",
        "",
        "Alter Parameter - Which One (a-z,ESC) ?",
    };
    for (int i = 0; i < 16; ++i) EXPECT_EQ(row(listing, i + 1), rows[i]) << listing;
    EXPECT_EQ(row(read("edited.txt"), 10), "/M: Man Value = 900, /N: King Value = 1600");
    EXPECT_EQ(row(read("board.txt"), 18).substr(51), "BLACK move.");
}

TEST_F(ParamsRun, AMatchStartedWithZPlaysAndTalliesItsGames) {
    // A 6 by 6 board, a tenth of a second a move (tenths, then 10 down to 1).
    const e2e::RunResult r = run_script(
        "mouse 630 470\nkey space\nkey f3 f3 f5 f5 space\n"
        "key ctrl-g\nkey - - - - - - - - -\n"
        "key Z\nwait 2\ntextdump question.txt\n"
        "key m\ntext 1220\nkey enter\ntext 400\nkey enter\nwait 60\ntextdump started.txt\n"
        "wait 2000\ntextdump tally.txt\n"
        "key esc\nwait 100\nkey /\nwait 5\ntextdump listing.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(row(read("question.txt"), 1), "Select Parameter key (A..Z)");
    const std::string setting = "Param./M White=1220, Black=400";
    EXPECT_EQ(row(read("started.txt"), 1).substr(22), setting);
    // Games have ended since, each restart writing the tally at the top left.
    const std::string tally = row(read("tally.txt"), 1);
    std::smatch m;
    ASSERT_TRUE(
        std::regex_match(tally, m, std::regex("W\\.Win(\\d+) Drawn(\\d+) B\\.win(\\d+) +(.*)")))
        << tally;
    EXPECT_GE(std::stoi(m[1]) + std::stoi(m[2]) + std::stoi(m[3]), 1) << tally;
    EXPECT_EQ(m[4].str(), setting);
    // The match was played without the book, each side with its own man value.
    const std::string listing = read("listing.txt");
    EXPECT_EQ(row(listing, 6), "/B: Opening book mode = 0") << listing;
    EXPECT_TRUE(std::regex_match(row(listing, 10),
                                 std::regex("/M: Man Value = (1220|400), /N: King Value = 1600")))
        << listing;
    EXPECT_NE(row(listing, 13).find("/T: Time per move = 1"), std::string::npos) << listing;
}

}  // namespace
