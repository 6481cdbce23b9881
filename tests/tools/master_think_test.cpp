// `tavro think --engine master` and `tavro match --a-engine master` from
// the built binary: the line with depth and seldepth, fixed depths
// reproducible, the score from the side to move, the options each engine
// takes alone, and a match between the two engines.
#include <cstdio>

#include "e2e/run_binary.h"

namespace {

// Each test hands run() one argument string and judges the result by exit status, stdout and
// stderr, so the exact wording of the tool's output is part of what is held fixed here.
class MasterCommand : public e2e::BinaryTest {};

TEST_F(MasterCommand, ThinkAnswersOnOneLineWithDepths) {
    const e2e::RunResult r = run("think B:W21-32:B1-12 --engine master --depth 9");
    EXPECT_EQ(r.status, 0) << r.err;
    int from = 0, to = 0, score = 0, depth = 0, seldepth = 0, first_from = 0, first_to = 0;
    unsigned long long nodes = 0;
    double seconds = 0;
    // sscanf stops at the first mismatch, so nine fields mean that every label up to the first
    // move of the line stood in its place. The line may go on after that move, and only its first
    // hop is compared with the move chosen.
    const int fields = std::sscanf(
        r.out.c_str(), "move %d-%d score %d nodes %llu time %lf depth %d seldepth %d line %d-%d",
        &from, &to, &score, &nodes, &seconds, &depth, &seldepth, &first_from, &first_to);
    EXPECT_EQ(fields, 9) << r.out;
    EXPECT_EQ(depth, 9);
    EXPECT_GE(seldepth, depth);
    EXPECT_EQ(first_from, from);
    EXPECT_EQ(first_to, to);
    const e2e::RunResult again = run("think B:W21-32:B1-12 --engine master --depth 9");
    // The comparison ends before " time" because the elapsed time differs from run to run. Move,
    // score and node count come earlier in the line and must repeat exactly at a fixed depth.
    EXPECT_EQ(again.out.substr(0, again.out.find(" time")), r.out.substr(0, r.out.find(" time")));
    // How far a timed search gets depends on the machine, so only the status and the start of the
    // line are checked.
    const e2e::RunResult timed = run("think B:W21-32:B1-12 --engine master --time 0.05");
    EXPECT_EQ(timed.status, 0) << timed.err;
    EXPECT_EQ(timed.out.rfind("move ", 0), 0u) << timed.out;
}

// The first two pairs of cases give the same pieces with the other side to move, and the expected
// range changes sign: four black men against one score at least 200 for Black and at most -200 for
// White.
TEST_F(MasterCommand, ThinkScoresForTheSideToMove) {
    struct Case {
        const char* fen;
        const char* move;  // the start of the line
        int low;
        int high;
    };
    const Case cases[] = {
        {"B:W32:B1,2,3,5", "move ", 200, 32000},  // three men up, or the win seen
        {"W:W32:B1,2,3,5", "move ", -32000, -200},
        {"B:W19:B10,11", "move ", 31900, 32000},  // wins in a few plies
        {"W:W19:B10,11", "move ", -32000, -31900},
        {"B:W14,22,32:B10,1", "move 10-17-26 ", -1000, 1000},  // the double jump, hop by hop
    };
    for (const Case& c : cases) {
        const e2e::RunResult r = run(std::string("think ") + c.fen + " --engine master --depth 8");
        int score = 0;
        EXPECT_EQ(r.out.rfind(c.move, 0), 0u) << c.fen << ": " << r.out;
        // The %*s skips the move, however many hops it has, and does not count as a field, hence
        // the 1. For "move 10-17-26 score 50" it swallows "10-17-26" and reads 50. The assertion
        // keeps an unread score of 0 from being compared with the range.
        ASSERT_EQ(std::sscanf(r.out.c_str(), "move %*s score %d", &score), 1) << c.fen << r.err;
        EXPECT_GE(score, c.low) << c.fen << ": " << r.out;
        EXPECT_LE(score, c.high) << c.fen << ": " << r.out;
    }
    // A black man moves towards the higher numbers, and 32 lies in the last row, so Black has a
    // piece but no move.
    const e2e::RunResult none = run("think B:W5:B32 --engine master --depth 4");
    EXPECT_EQ(none.out, "move none (Black to move has no move)\n");
}

TEST_F(MasterCommand, EachEngineTakesItsOwnOptions) {
    struct Case {
        const char* args;
        const char* err;
    };
    const Case cases[] = {
        {"--engine master --iq 40",
         "tavro think: --iq is the classic engine's; master takes --depth\n"},
        {"--engine master --set O=0", "tavro think: --set is the classic engine's parameters\n"},
        {"--depth 5", "tavro think: --depth is the master engine's (--engine master)\n"},
        {"--engine master --depth 5 --time 1",
         "tavro think: --time and --depth exclude each other\n"},
        {"--engine deep", "tavro think: bad value for --engine: 'deep' (classic or master)\n"},
        {"--engine master --depth 0",
         "tavro think: bad value for --depth: '0' (a whole number from 1 to 100)\n"},
    };
    for (const Case& c : cases) {
        // The position is the same valid one in every case, so the refusal can only come from the
        // options. Exit status 2 goes with one line on stderr and nothing on stdout.
        const e2e::RunResult r = run(std::string("think B:W21-32:B1-12 ") + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST_F(MasterCommand, MatchPlaysTheTwoEngines) {
    const e2e::RunResult r =
        run("match --games 4 --jobs 2 --iq 40 --a-engine master --b-engine classic --pdn out.pdn");
    EXPECT_EQ(r.status, 0) << r.err;
    // Every game scored: no fault in any.
    const size_t last = r.out.find("A vs B: games");
    // The position found is used as an offset into the output just below, so the test must stop
    // here when the summary is absent.
    ASSERT_NE(last, std::string::npos) << r.out;
    int games = 0, wins = 0, draws = 0, losses = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str() + last, "A vs B: games %d, A wins %d, draws %d, B wins %d",
                          &games, &wins, &draws, &losses),
              4)
        << r.out;
    EXPECT_EQ(games, 4);
    EXPECT_EQ(wins + draws + losses, 4);
    // Naming the classic engine outright still counts as the defaults in this summary.
    EXPECT_NE(r.out.find("A: master; B: defaults"), std::string::npos) << r.out;
    const e2e::RunResult bad = run("match --a-engine fast");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "tavro match: bad value for --a-engine: 'fast' (classic or master)\n");
}

}  // namespace
