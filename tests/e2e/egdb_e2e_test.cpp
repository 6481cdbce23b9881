// `tavro egdb` from the built binary: a small database built, probed,
// counted, checked and planned, and the command lines it refuses.
#include <string>

#include "e2e/run_binary.h"

namespace {

// Each test that needs a database builds it in a relative folder first, since probe, stats, verify
// and think only read what build has written. The expected results are for the side to move, so a
// position reached by a good move is a loss when probed. Slice names give men, then kings, for
// Black and for White: b01w00 is a lone black king.
class Egdb : public e2e::BinaryTest {};

TEST_F(Egdb, BuildProbeStatsVerify) {
    const e2e::RunResult build = run("egdb build --pieces 3 --jobs 3 --dir db");
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_NE(build.out.find("built b10w10: "), std::string::npos) << build.out;
    EXPECT_NE(build.out.find("database of up to 3 pieces complete in db"), std::string::npos);
    // The second build finds every slice complete, so it must not print a single "built " line.
    const e2e::RunResult again = run("egdb build --pieces 3 --dir db");
    EXPECT_EQ(again.out.find("built "), std::string::npos) << again.out;  // all complete

    struct Case {
        const char* fen;
        const char* said;
    };
    // The same pieces are a win with Black to move and a loss with White to move. The FEN tag is
    // quoted for the shell. The last position has four pieces, one more than was built, and that
    // is an answer with status 0, not an error.
    const Case cases[] = {
        {"B:WK32:BK1", "draw\n"},
        {"B:WK32:BK1,K2", "win\n"},
        {"W:WK32:BK1,K2", "loss\n"},
        {"'[FEN \"B:WK32:BK1,K2\"]'", "win\n"},
        {"B:WK30,K31,K32:BK1", "not in the database\n"},
    };
    for (const Case& c : cases) {
        const e2e::RunResult r = run(std::string("egdb probe ") + c.fen + " --dir db");
        EXPECT_EQ(r.status, 0) << c.fen << ": " << r.err;
        EXPECT_EQ(r.out, c.said) << c.fen;
    }
    // A folder that does not exist gives the same answer as a position the database does not
    // cover.
    const e2e::RunResult none = run("egdb probe B:WK32:BK1 --dir nowhere");
    EXPECT_EQ(none.out, "not in the database\n");

    const e2e::RunResult stats = run("egdb stats --dir db");
    EXPECT_EQ(stats.status, 0) << stats.err;
    // There are four kinds of piece, man and king of each side, and three pieces drawn from them
    // with repeats give 20 combinations, those with only one side on the board included.
    EXPECT_NE(stats.out.find("\n3 pieces: 20 slices, "), std::string::npos) << stats.out;
    EXPECT_NE(stats.out.find(" positions 261224 (522448 with either side to move)"),
              std::string::npos)
        << stats.out;
    const e2e::RunResult verify = run("egdb verify --dir db --jobs 2");
    EXPECT_EQ(verify.status, 0) << verify.err;
    EXPECT_NE(verify.out.find("verify: every position agrees with its moves"), std::string::npos);
}

// The default folder is under $XDG_DATA_HOME.
TEST_F(Egdb, TheDefaultFolder) {
    // Neither command is given --dir, so build and probe must arrive at the same default folder.
    ASSERT_EQ(run("egdb build --pieces 1", "XDG_DATA_HOME=data").status, 0);
    EXPECT_TRUE(e2e::fs::exists(file("data/tavro/egdb/b01w00.egdb")));
    // White is to move and has no piece left, which is a loss.
    EXPECT_EQ(run("egdb probe W:W:BK1", "XDG_DATA_HOME=data").out, "loss\n");
}

TEST_F(Egdb, PlanAndOneSlice) {
    const e2e::RunResult plan = run("egdb plan --pieces 2");
    EXPECT_EQ(plan.status, 0);
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(plan.out.rfind("0 b00w01\n", 0), 0u) << plan.out;
    // After the slice name come the slices its moves can lead to. From b01w10 a capture by Black
    // leads to b01w00, a crowned man to b01w01, and a man that captures and crowns in one move to
    // b00w01.
    EXPECT_NE(plan.out.find("\n2 b01w10 b00w01 b00w10 b01w00 b01w01\n"), std::string::npos)
        << plan.out;
    // The folder is still empty, and two kings need the slices with one king, which a capture
    // leads to.
    const e2e::RunResult early = run("egdb build --slice b01w01 --dir db");
    EXPECT_EQ(early.status, 1);
    EXPECT_EQ(early.err, "tavro egdb: slice b00w01 is missing: build it first\n");
    // The names stand in build order: both single kings come before the slice that depends on
    // them.
    for (const char* name : {"b00w01", "b01w00", "b01w01"}) {
        const e2e::RunResult one = run(std::string("egdb build --slice ") + name + " --dir db");
        EXPECT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(one.out.rfind(std::string("built ") + name, 0), 0u) << one.out;
    }
    EXPECT_EQ(run("egdb build --slice b01w01 --dir db").out, "slice b01w01 is complete\n");
}

// think scores a database position by its result and plays a move that
// keeps it; outside the database (or without one) it answers as before.
TEST_F(Egdb, ThinkScoresDatabasePositions) {
    ASSERT_EQ(run("egdb build --pieces 3 --jobs 2 --dir db").status, 0);
    // Refusal serves here only as a pair of strings: args holds the FEN and message the text
    // expected in the output.
    const e2e::Refusal cases[] = {
        {"B:WK32:BK1,K2", "score db win "},
        {"W:WK32:BK1,K2", "score db loss "},
        {"B:WK32:BK1", "score db draw "},
        {"W:WK19:B14,K2", "score db loss "},
        {"W:WK4:BK8,K16", "move 4-11-20 score db win "},  // a multi-jump at the root
    };
    for (const e2e::Refusal& c : cases) {
        const e2e::RunResult r = run("think " + c.args + " --iq 20 --egdb db");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
    // The data folder is pointed at a place without a database, so one in the user's default
    // folder cannot change the answer.
    const e2e::RunResult without = run("think B:WK32:BK1,K2 --iq 20", "XDG_DATA_HOME=none");
    EXPECT_EQ(without.out.find(" db "), std::string::npos) << without.out;
    const e2e::RunResult outside = run("think B:W21-32:B1-12 --iq 20 --egdb db");
    const e2e::RunResult plain = run("think B:W21-32:B1-12 --iq 20");
    // The lines are compared only up to " time", because the time taken differs from run to run.
    EXPECT_EQ(outside.out.substr(0, outside.out.find(" time")),
              plain.out.substr(0, plain.out.find(" time")));
}

// Positions where the engine alone, at a low --iq, plays a move that lets a
// win or a draw slip: with the database think plays a move that keeps it.
TEST_F(Egdb, ThinkReplacesAMoveThatLosesTheResult) {
    // The positions below have up to four pieces, so a database of three would not cover them.
    ASSERT_EQ(run("egdb build --pieces 4 --jobs 4 --dir db").status, 0);
    struct Case {
        const char* fen;
        const char* iq;
        const char* engine_move;   // the engine's move without the database
        const char* engine_after;  // the position after it
        const char* after_said;    // its result, for the opponent
        const char* kept_move;     // the move think plays with the database
        const char* kept_after;
        const char* kept_said;
        const char* score;
    };
    // In the first case 23-18 leaves White a draw, while 10-15 leaves White a loss. A loss for the
    // opponent is a win for the mover, hence the score "db win".
    const Case cases[] = {
        {"B:WK31,32:BK10,K23", "0", "23-18", "W:WK31,32:BK10,K18", "draw", "10-15",
         "W:WK31,32:BK15,K23", "loss", "db win"},
        {"W:W14,K16:BK2,K17", "0", "14-10", "B:W10,K16:BK2,K17", "win", "14-9", "B:W9,K16:BK2,K17",
         "draw", "db draw"},
        {"B:W26,30:BK14,17", "10", "14-18", "W:W26,30:B17,K18", "win", "14-10", "W:W26,30:BK10,17",
         "loss", "db win"},
        {"W:WK16,K25:BK4,26", "20", "25-22", "B:WK16,K22:BK4,26", "draw", "16-19",
         "B:WK19,K25:BK4,26", "loss", "db win"},
        {"W:W19,30:B7,27", "20", "19-15", "B:W15,30:B7,27", "win", "19-16", "B:W16,30:B7,27",
         "draw", "db draw"},
        // Of two captures the engine takes the man, the win takes the king.
        {"W:WK18,K20:BK23,24", "0", "20-27", "B:WK18,K27:BK23", "draw", "18-27", "B:WK20,K27:B24",
         "loss", "db win"},
    };
    // The answer keeps its newline, which is why the comparisons below add one.
    const auto probe = [&](const std::string& fen) {
        return run("egdb probe " + fen + " --dir db").out;
    };
    for (const Case& c : cases) {
        const std::string think = std::string("think ") + c.fen + " --iq " + c.iq;
        // The engine must still choose the weaker move by itself; if it found the better one, the
        // case would no longer show a replacement.
        const e2e::RunResult plain = run(think, "XDG_DATA_HOME=none");
        EXPECT_EQ(plain.out.rfind(std::string("move ") + c.engine_move + " score ", 0), 0u)
            << c.fen << ": " << plain.out;
        // Confirms from the database that the engine's own move really gives the result away.
        EXPECT_EQ(probe(c.engine_after), std::string(c.after_said) + "\n") << c.fen;

        const e2e::RunResult kept = run(think + " --egdb db");
        EXPECT_EQ(kept.status, 0) << kept.err;
        const std::string move = std::string("move ") + c.kept_move + " score " + c.score + " ";
        EXPECT_EQ(kept.out.rfind(move, 0), 0u) << c.fen << ": " << kept.out;
        // The replaced move stands alone in its line.
        const std::string line = std::string(" line ") + c.kept_move + "\n";
        EXPECT_TRUE(kept.out.ends_with(line)) << c.fen << ": " << kept.out;
        EXPECT_EQ(probe(c.kept_after), std::string(c.kept_said) + "\n") << c.fen;
    }
}

TEST_F(Egdb, RefusedCommandLines) {
    // The numbers lie just outside their ranges, such as 9 pieces where 8 is the most. In B:W2:B1
    // the man at fault is White's on 2, since White crowns on squares 1 to 4; Black's man on 1 is
    // on its home row.
    const e2e::Refusal cases[] = {
        {"egdb", "usage: tavro egdb build|probe FEN|stats|verify|plan"},
        {"egdb make", "unknown action 'make'"},
        {"egdb build --pieces 9", "bad value for --pieces: '9' (a whole number from 1 to 8)"},
        {"egdb build --jobs 0", "'0' (a whole number from 1 to 256)"},
        {"egdb build --dir", "--dir needs a value (a folder name)"},
        {"egdb build --slice b21", "bad --slice 'b21' (a slice name such as b21w10"},
        {"egdb probe", "probe needs a FEN"},
        {"egdb probe B:W2:B1", "bad FEN: a man on its own crown row"},
        {"egdb probe B:W40:B1", "bad FEN: "},
        {"egdb stats extra", "unknown option 'extra'"},
    };
    expect_refused(cases, "tavro egdb: ");
}

}  // namespace
