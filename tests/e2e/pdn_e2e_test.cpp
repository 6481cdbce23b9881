// The `tavro pdn` command line: check with its report lines and exit
// status, import into a saved game and export back to PDN, files cut short
// or failing to read, and outputs that would overwrite an input.
#include <gtest/gtest.h>

#include <fstream>

#include "run_binary.h"

namespace {

class PdnCommand : public e2e::BinaryTest {};

const char* const TWO_GAMES =
    "[Event \"one\"]\n1. 11-15 23-19 2. 8-11 22-17 *\n\n"
    "[Event \"two\"]\n[FEN \"B:W14:B9,1\"]\n1. 1-5 *\n";

TEST_F(PdnCommand, CheckPrintsOneLinePerGameAndASummary) {
    write("games.pdn", TWO_GAMES);
    const e2e::RunResult r = run("pdn check games.pdn");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "game 1: ok, 4 plies, B:W17,19,21,24,25,26,27,28,29,30,31,32:"
              "B1,2,3,4,5,6,7,9,10,11,12,15\n"
              "game 2: error at ply 1 (\"1-5\"): a capture was compulsory\n"
              "2 games: 1 ok, 1 with errors\n");
    write("good.pdn", "1. 11-15 1-0\n");
    const e2e::RunResult good = run("pdn check good.pdn");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out.rfind("game 1: ok, 1 ply, W:", 0), 0u) << good.out;
    const e2e::RunResult missing = run("pdn check good.pdn missing.pdn");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read missing.pdn"), std::string::npos);
}

TEST_F(PdnCommand, ImportThenExportGivesTheGameBack) {
    write("games.pdn", TWO_GAMES);
    ASSERT_EQ(run("pdn import games.pdn --game 1 -o one.gam").status, 0);
    const std::string saved = read("one.gam");
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(saved[0]) | static_cast<unsigned char>(saved[1]) << 8,
              7004);  // four steps
    const e2e::RunResult out = run("pdn export one.gam");
    EXPECT_EQ(out.status, 0);
    EXPECT_NE(out.out.find("[GameType \"21\"]\n"), std::string::npos);
    EXPECT_NE(out.out.find("\n1. 11-15 23-19 2. 8-11 22-17 *\n"), std::string::npos) << out.out;
    ASSERT_EQ(run("pdn export one.gam -o back.pdn").status, 0);
    EXPECT_EQ(read("back.pdn"), out.out);
    EXPECT_EQ(run("pdn check back.pdn").status, 0);
    const e2e::RunResult kamikazi = run("pdn export one.gam --rules kamikazi");
    EXPECT_NE(kamikazi.out.find("[TavroRules \"Kamikazi\"]\n"), std::string::npos) << kamikazi.out;
    EXPECT_EQ(run("pdn export one.gam --rules chess").status, 2);
    // A game with an error is not imported; a game that is not there neither.
    EXPECT_EQ(run("pdn import games.pdn --game 2 -o two.gam").status, 1);
    EXPECT_FALSE(e2e::fs::exists(file("two.gam")));
    EXPECT_EQ(run("pdn import games.pdn --game 3 -o three.gam").status, 2);
    EXPECT_EQ(run("pdn export games.pdn").status, 2);  // not a saved game
}

// Text that ends inside a comment, tag or variation is an error of its
// game; a read that fails is an error of the file, not its end.
TEST_F(PdnCommand, FilesCutShortAndFailedReadsAreErrors) {
    const struct {
        const char* text;
        const char* last_game;
    } cases[] = {
        {"1. 11-15 { never closed 23-19 *",
         "game 1: error at ply 2 (\"{never closed 23\"): the file ends inside a comment"},
        {"[Event \"x\"]\n1. 11-15 *\n[Event \"y\"]\n[FEN \"B:W14",
         "game 2: error at ply 0 (\"[FEN \"B:W14\"): the file ends inside a tag"},
        {"1. 11-15 (23-19 24-20",
         "game 1: error at ply 2 (\"(23-19 24-20\"): the file ends inside a variation"},
    };
    for (const auto& c : cases) {
        write("cut.pdn", c.text);
        const e2e::RunResult r = run("pdn check cut.pdn");
        EXPECT_EQ(r.status, 1) << c.text;
        EXPECT_NE(r.out.find(std::string(c.last_game) + "\n"), std::string::npos) << r.out;
    }
    // The kernel refuses to read the start of a process's memory: a file
    // that opens and then fails to read.
    if (!std::ifstream("/proc/self/mem")) GTEST_SKIP() << "skipped: no /proc/self/mem";
    e2e::fs::create_symlink("/proc/self/mem", file("mem.pdn"));
    write("good.pdn", "1. 11-15 *\n");
    const e2e::RunResult r = run("pdn check good.pdn mem.pdn");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tavro pdn: cannot read mem.pdn: Input/output error\n");
    EXPECT_NE(r.out.find("mem.pdn:\n1 games: 1 ok, 0 with errors\n"), std::string::npos) << r.out;
    const e2e::RunResult import = run("pdn import mem.pdn -o g.gam");
    EXPECT_EQ(import.status, 2);
    EXPECT_EQ(import.err, "tavro pdn: cannot read mem.pdn: Input/output error\n");
}

// Import reads up to its game and no further: what is wrong past it does
// not matter.
TEST_F(PdnCommand, ImportStopsAtItsGame) {
    write("games.pdn", std::string(TWO_GAMES) + "[Event \"three\"]\n1. 11-15 { cut");
    EXPECT_EQ(run("pdn import games.pdn -o one.gam").status, 0);
    const e2e::RunResult third = run("pdn import games.pdn --game 3 -o three.gam");
    EXPECT_EQ(third.status, 1);
    EXPECT_EQ(third.err, "game 3: error at ply 2 (\"{cut\"): the file ends inside a comment\n");
    EXPECT_FALSE(e2e::fs::exists(file("three.gam")));
}

TEST_F(PdnCommand, ImportNamesWhatIsMissing) {
    write("games.pdn", TWO_GAMES);
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"pdn import games.pdn", "tavro pdn: import needs -o GAMEFILE, the saved game to write\n"},
        {"pdn import --game 2 games.pdn",
         "tavro pdn: import needs -o GAMEFILE, the saved game to write\n"},
        {"pdn import -o g.gam", "tavro pdn: import needs a PDN file to read\n"},
    };
    for (const auto& c : cases) {
        const e2e::RunResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
    }
}

// An output that is the input, by any name, is refused and the input kept.
TEST_F(PdnCommand, AnOutputThatIsTheInputIsRefused) {
    write("games.pdn", TWO_GAMES);
    ASSERT_EQ(run("pdn import games.pdn --game 1 -o one.gam").status, 0);
    const std::string saved = read("one.gam");
    e2e::fs::create_directories(file("sub"));
    e2e::fs::create_symlink("games.pdn", file("link.pdn"));
    e2e::fs::create_hard_link(file("games.pdn"), file("hard.pdn"));
    e2e::fs::create_symlink("one.gam", file("one-link.gam"));
    const char* const imports[] = {"games.pdn", "./games.pdn", "sub/../games.pdn", "link.pdn",
                                   "hard.pdn"};
    for (const char* out : imports) {
        const e2e::RunResult r = run(std::string("pdn import games.pdn --game 2 -o ") + out);
        EXPECT_EQ(r.status, 2) << out;
        EXPECT_EQ(r.err,
                  std::string("tavro pdn: cannot write ") + out + ": it is the input file\n");
    }
    EXPECT_EQ(read("games.pdn"), TWO_GAMES);
    for (const char* out : {"one.gam", "one-link.gam", "sub/../one.gam"}) {
        const e2e::RunResult r = run(std::string("pdn export one.gam -o ") + out);
        EXPECT_EQ(r.status, 2) << out;
        EXPECT_EQ(r.err,
                  std::string("tavro pdn: cannot write ") + out + ": it is the input file\n");
    }
    EXPECT_EQ(read("one.gam"), saved);
    // Another name in the same folder is no input.
    EXPECT_EQ(run("pdn import games.pdn --game 1 -o sub/games.pdn").status, 0);
}

}  // namespace
