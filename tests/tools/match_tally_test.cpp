// The tally of a match: games 2k - 1 and 2k form a pair, a fault leaves its
// pair out, a lone last game counts as a game but not as a pair.
#include "tools/match_tally.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr int FAULT = -1;

struct GameRun {
    const char* what;
    std::vector<int> games;  // A's half-points in games 1, 2, ..., or FAULT
    std::array<int, 5> pairs;
    int wins, draws, losses, faults;
};

const GameRun runs[] = {
    {"win and loss, two draws", {2, 0, 1, 1}, {0, 0, 2, 0, 0}, 1, 2, 1, 0},
    {"every outcome of a pair", {0, 0, 0, 1, 2, 0, 1, 2, 2, 2}, {1, 1, 1, 1, 1}, 4, 2, 4, 0},
    {"fault in the first game", {FAULT, 2, 1, 2}, {0, 0, 0, 1, 0}, 2, 1, 0, 1},
    {"fault in the second game", {2, FAULT, 0, 0}, {1, 0, 0, 0, 0}, 1, 0, 2, 1},
    {"a lone last game", {1, 2, 0}, {0, 0, 0, 1, 0}, 1, 1, 1, 0},
};

TEST(MatchTally, PairsOfGames) {
    for (const GameRun& r : runs) {
        SCOPED_TRACE(r.what);
        tools::MatchTally t;
        for (size_t k = 0; k < r.games.size(); ++k) {
            const int n = static_cast<int>(k) + 1;
            if (r.games[k] == FAULT) {
                tools::tally_fault(t);
            } else {
                tools::tally_game(t, n, r.games[k]);
            }
        }
        EXPECT_EQ(t.pairs.counts, r.pairs);
        EXPECT_EQ(t.score.wins, r.wins);
        EXPECT_EQ(t.score.draws, r.draws);
        EXPECT_EQ(t.score.losses, r.losses);
        EXPECT_EQ(t.faults, r.faults);
    }
}

TEST(MatchTally, SprtOnPairsInAPairedRun) {
    tools::MatchTally t;
    for (int n = 1; n <= 6; ++n) tools::tally_game(t, n, n % 2 == 1 ? 2 : 1);  // win, draw, ...
    EXPECT_EQ(tools::tally_llr(t, 0, 10), tools::sprt_llr(t.score, 0, 10));
    t.paired = true;
    EXPECT_EQ(tools::tally_llr(t, 0, 10), tools::sprt_llr(t.pairs, 0, 10));
    EXPECT_NE(tools::sprt_llr(t.pairs, 0, 10), tools::sprt_llr(t.score, 0, 10));
}

}  // namespace
