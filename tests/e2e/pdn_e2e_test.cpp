// The `tavro pdn` command line: check with its report lines and exit
// status, import into a saved game and export back to PDN.
#include <gtest/gtest.h>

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

}  // namespace
