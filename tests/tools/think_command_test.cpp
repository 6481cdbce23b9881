// `tavro think` from the built binary: the one-line answer, multi-jumps as
// hops, the same answer on every run at a fixed depth, the score from the
// side to move, and its errors.
#include <cstdio>

#include "e2e/run_binary.h"

namespace {

class ThinkCommand : public e2e::BinaryTest {};

TEST_F(ThinkCommand, AnswersOnOneLine) {
    const e2e::RunResult r = run("think B:W21-32:B1-12 --iq 60");
    EXPECT_EQ(r.status, 0) << r.err;
    int from = 0, to = 0, score = 0, ply = 0, first_from = 0, first_to = 0;
    unsigned long long nodes = 0;
    double seconds = 0;
    const int fields =
        std::sscanf(r.out.c_str(), "move %d-%d score %d nodes %llu time %lf ply %d line %d-%d",
                    &from, &to, &score, &nodes, &seconds, &ply, &first_from, &first_to);
    EXPECT_EQ(fields, 8) << r.out;
    EXPECT_GT(nodes, 0u);
    EXPECT_EQ(first_from, from);  // the line starts with the move
    EXPECT_EQ(first_to, to);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    // Fixed depth is deterministic, the time aside.
    const e2e::RunResult again = run("think B:W21-32:B1-12 --iq 60");
    EXPECT_EQ(again.out.substr(0, again.out.find(" time")), r.out.substr(0, r.out.find(" time")));
}

TEST_F(ThinkCommand, MultiJumpAndSettings) {
    const e2e::RunResult r = run("think B:W14,22,32:B10,1 --set O=0 --set v=0 --iq 40");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("move 10-17-26 ", 0), 0u) << r.out;
    const e2e::RunResult none = run("think B:W5:B32 --iq 40");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out.rfind("move none", 0), 0u) << none.out;
}

TEST_F(ThinkCommand, ANegativeShortLookAheadPreSearchesBeyondTheHorizon) {
    // 26-30 (score 920, 1186 nodes) when nodes beyond the horizon never pre-search.
    const e2e::RunResult r =
        run("think B:W13,17,21,23,27,31:B9,10,12,15,24,26 --set S=-20 --iq 50");
    EXPECT_EQ(r.status, 0) << r.err;
    // Black to move: the engine's 907 for White is -907 for Black.
    EXPECT_EQ(r.out.rfind("move 9-14 score -907 nodes 1100 ", 0), 0u) << r.out;
}

// The score speaks for the side to move, whichever colour it is: each
// position and its mirror image (colours and squares swapped) score alike.
TEST_F(ThinkCommand, TheScoreIsFromTheSideToMove) {
    struct Case {
        const char* fen;
        int low;  // the score lies in low..high
        int high;
    };
    const Case cases[] = {
        {"B:W32:B1,2,3,5", 2000, 5000},  // three men up
        {"W:W28,30,31,32:B1", 2000, 5000},
        {"W:W32:B1,2,3,5", -5000, -2000},  // three men down
        {"B:W28,30,31,32:B1", -5000, -2000},
        {"B:W19:B10,11", 31900, 32000},  // wins in a few plies
        {"W:W22,23:B14", 31900, 32000},
        {"W:W19:B10,11", -32000, -31900},  // loses in a few plies
        {"B:W22,23:B14", -32000, -31900},
    };
    for (const Case& c : cases) {
        const e2e::RunResult r = run(std::string("think ") + c.fen + " --iq 40");
        int score = 0;
        ASSERT_EQ(std::sscanf(r.out.c_str(), "move %*s score %d", &score), 1) << c.fen << r.err;
        EXPECT_GE(score, c.low) << c.fen << ": " << r.out;
        EXPECT_LE(score, c.high) << c.fen << ": " << r.out;
    }
}

// --memory as the game takes it: the table's size changes the search's
// figures, never its legality; a budget with no room for a table is the
// game's "Out of memory!" with status 1.
TEST_F(ThinkCommand, MemoryBudgetAsTheGameTakesIt) {
    const e2e::RunResult small = run("think B:W21-32:B1-12 --iq 60 --memory 100K");
    EXPECT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(small.out.rfind("move ", 0), 0u) << small.out;
    const e2e::RunResult none = run("think B:W21-32:B1-12 --memory 1K");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
              "tavro think: Out of memory! The budget of 1024 bytes is 4176 bytes short of a "
              "transposition table (--memory 5200 or more)\n");
    EXPECT_TRUE(none.out.empty()) << none.out;
}

TEST_F(ThinkCommand, TimeToTheMillisecond) {
    const e2e::RunResult r = run("think B:W21-32:B1-12 --time 0.05");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("move ", 0), 0u) << r.out;
}

TEST_F(ThinkCommand, BadArgumentsExitWithTwo) {
    const e2e::Refusal cases[] = {
        {"think B:W21-32:X1-12", "bad FEN"},
        {"think", "usage: tavro think FEN"},  // no position
        {"think B:W1:B5 --iq x", "bad value for --iq"},
        {"think B:W1:B5 --time 1 --iq 5", "--time and --iq exclude each other"},
        {"think B:W1:B5 --time 0.0001", "bad value for --time"},  // below the millisecond
        {"think B:W1:B5 --time 0", "bad value for --time"},
        {"think B:W1:B5 --set E=3", "bad --set 'E=3'"},  // no parameter E
        {"think B:W1:B5 --frobnicate", "unknown option"},
        {"think B", "bad FEN"},  // a side to move and no piece
        {"think W", "bad FEN"},
        {"think B:W1:B5 --memory 12Q", "bad memory size"},
    };
    expect_refused(cases, "tavro think: ");
}

}  // namespace

namespace {

class HeadlessPlay : public e2e::BinaryTest {};

// Two ten-second computer moves on virtual time: quick, and the same
// screen on every run.
TEST_F(HeadlessPlay, TimedComputerMovesRepeatExactly) {
    const std::string script =
        "key space\nkey space\nkey ctrl-d\nkey f2\nwait 500\nkey f2\nwait 500\n";
    const e2e::RunResult first = run_script(script);
    EXPECT_EQ(first.status, 0) << first.err;
    const std::string screen = read("exit.txt");
    EXPECT_NE(screen.find("#Mov: 2"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("BUG!"), std::string::npos);
    const e2e::RunResult second = run_script(script);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(read("exit.txt"), screen);
}

}  // namespace

namespace {

// ESC while the computer thinks leaves Black to move; CTRL-F plays at once.
TEST_F(HeadlessPlay, EscAndCtrlFWhileThinking) {
    struct Case {
        const char* key;
        const char* side_row;
        bool moved;
    };
    const Case cases[] = {{"esc", "BLACK move.", false}, {"ctrl-f", "WHITE move.", true}};
    for (const Case& c : cases) {
        const std::string script =
            std::string("key space\nkey space\nkey ctrl-d\nkey f2\nkey ") + c.key + "\nwait 600\n";
        const e2e::RunResult r = run_script(script);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string screen = read("exit.txt");
        EXPECT_NE(screen.find(c.side_row), std::string::npos) << c.key << "\n" << screen;
        EXPECT_EQ(screen.find("#Mov: 1") != std::string::npos, c.moved) << c.key << "\n" << screen;
    }
}

}  // namespace
