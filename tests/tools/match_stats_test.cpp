// The match statistics against tables of values computed apart from the
// program, and the SPRT bounds fishtest and cutechess use.
//
// The Elo table came from this Python 3 calculation (math module only):
//   Z = 1.959963984540054
//   elo = lambda s: -400 * math.log10(1 / s - 1)
//   n = w + d + l; s = (w + d / 2) / n
//   var = (w / n) * (1 - s)**2 + (d / n) * (0.5 - s)**2 + (l / n) * s**2
//   margin = (elo(s + Z * sqrt(var / n)) - elo(s - Z * sqrt(var / n))) / 2
//   los = 0.5 * (1 + math.erf((w - l) / math.sqrt(2 * (w + l))))
// The SPRT table came from tests/tools/match_sprt_table.py, which maximises
// the likelihood directly (Newton's method) where the program solves the
// Lagrange condition.
#include "tools/match_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

using tools::MatchScore;
using tools::PairScore;

struct Known {
    MatchScore score;
    double elo, margin, los;
};

const Known known[] = {
    {{60, 20, 20}, 147.190714, 66.013381, 0.999996},
    {{10, 80, 10}, 0.0, 30.531864, 0.5},
    {{30, 40, 30}, 0.0, 53.157980, 0.5},
    {{5, 0, 11}, -136.969072, 219.766702, 0.066807},
    {{120, 300, 80}, 27.854371, 19.248900, 0.997661},
    {{7, 9, 0}, 162.994131, 110.006681, 0.995925},
};

TEST(MatchStats, KnownScores) {
    for (const Known& k : known) {
        const MatchScore& s = k.score;
        SCOPED_TRACE(testing::Message() << s.wins << "-" << s.draws << "-" << s.losses);
        const tools::EloEstimate e = tools::estimate_elo(s);
        EXPECT_NEAR(e.elo, k.elo, 1e-5);
        EXPECT_NEAR(e.margin, k.margin, 1e-5);
        EXPECT_NEAR(tools::likelihood_of_superiority(s), k.los, 1e-6);
    }
}

struct KnownLlr {
    MatchScore games;  // single games, when pairs is empty
    PairScore pairs;   // counts from 0 points of the pair up
    double elo0, elo1, llr;
};

const KnownLlr known_llr[] = {
    {{60, 20, 20}, {}, 0, 5, 0.707247348},
    {{60, 20, 20}, {}, 0, 10, 1.389822164},
    {{10, 80, 10}, {}, 0, 5, -0.051689258},
    {{120, 300, 80}, {}, 0, 5, 1.312237105},
    {{120, 300, 80}, {}, -5, 5, 2.877088397},
    {{5, 0, 11}, {}, 0, 10, -0.179331901},  // no draw
    {{0, 400, 0}, {}, 0, 5, -5.788931925},  // every game drawn
    {{0, 400, 0}, {}, -5, 0, 5.788931925},
    {{29, 0, 0}, {}, 0, 10, 0.822675811},  // A won every game
    {{}, {{5, 10, 20, 10, 5}}, 0, 5, -0.017253425},
    {{}, {{2, 30, 100, 40, 8}}, 0, 5, 0.941182831},
    {{}, {{2, 30, 100, 40, 8}}, 0, 10, 1.633844212},
    {{}, {{1, 0, 3, 0, 2}}, -10, 10, 0.115065479},
    {{}, {{0, 0, 200, 0, 0}}, 0, 5, -2.890425317},  // every pair drawn
    {{}, {{47, 0, 0, 0, 0}}, 0, 10, -1.372293178},  // B won every game
    {{}, {{48, 0, 0, 0, 0}}, 0, 10, -1.401489645},
};

TEST(MatchStats, GeneralisedSprtLlr) {
    for (const KnownLlr& k : known_llr) {
        const bool on_pairs = k.pairs.pairs() > 0;
        SCOPED_TRACE(testing::Message()
                     << (on_pairs ? "pairs " : "games ") << k.games.wins << "-" << k.games.draws
                     << "-" << k.games.losses << " / " << k.pairs.counts[0] << ","
                     << k.pairs.counts[2] << "," << k.pairs.counts[4] << ", elo " << k.elo0 << " "
                     << k.elo1);
        const double llr = on_pairs ? tools::sprt_llr(k.pairs, k.elo0, k.elo1)
                                    : tools::sprt_llr(k.games, k.elo0, k.elo1);
        EXPECT_NEAR(llr, k.llr, 1e-8);
    }
    // No sample yet: no evidence either way.
    EXPECT_EQ(tools::sprt_llr(MatchScore{}, 0, 5), 0);
    EXPECT_EQ(tools::sprt_llr(PairScore{}, 0, 5), 0);
}

// The number of alike samples at which the test first decides, and how;
// 0 when a thousand do not.
std::pair<int, tools::SprtVerdict> first_decision(const std::function<double(int)>& llr_of,
                                                  const tools::SprtBounds& bounds) {
    for (int n = 1; n <= 1000; ++n) {
        const tools::SprtVerdict v = tools::sprt_verdict(llr_of(n), bounds);
        if (v != tools::SprtVerdict::undecided) return {n, v};
    }
    return {0, tools::SprtVerdict::undecided};
}

TEST(MatchStats, RunsOfAlikeSamplesDecide) {
    using V = tools::SprtVerdict;
    // B wins every game, --sprt 0 10 0.2 0.2: 48 pairs (96 games), as the
    // independent script finds.
    const auto all_lost = [](int n) { return tools::sprt_llr(PairScore{{n, 0, 0, 0, 0}}, 0, 10); };
    EXPECT_EQ(first_decision(all_lost, tools::sprt_bounds(0.2, 0.2)), std::make_pair(48, V::h0));
    // Every pair drawn, --sprt 0 5: the script's 204 pairs.
    const auto all_drawn = [](int n) { return tools::sprt_llr(PairScore{{0, 0, n, 0, 0}}, 0, 5); };
    EXPECT_EQ(first_decision(all_drawn, tools::sprt_bounds(0.05, 0.05)),
              std::make_pair(204, V::h0));
    // A wins every single game: H1 in the end.
    const auto all_won = [](int n) { return tools::sprt_llr(MatchScore{n, 0, 0}, 0, 5); };
    EXPECT_EQ(first_decision(all_won, tools::sprt_bounds(0.05, 0.05)).second, V::h1);
}

TEST(MatchStats, EdgesOfTheScale) {
    // 75 % is the familiar +191 Elo; a clean sweep has no finite estimate.
    EXPECT_NEAR(tools::elo_of_score(0.75), 190.848501, 1e-6);
    EXPECT_NEAR(tools::score_of_elo(190.848501), 0.75, 1e-9);
    EXPECT_TRUE(std::isinf(tools::estimate_elo({4, 0, 0}).elo));
    EXPECT_LT(tools::estimate_elo({0, 0, 3}).elo, 0);
    // No game, or only draws: no evidence either way.
    EXPECT_EQ(tools::estimate_elo({}).elo, 0);
    EXPECT_EQ(tools::likelihood_of_superiority({0, 5, 0}), 0.5);
}

TEST(MatchStats, SprtBoundsAndVerdict) {
    const tools::SprtBounds b = tools::sprt_bounds(0.05, 0.05);
    EXPECT_NEAR(b.lower, -2.944439, 1e-6);
    EXPECT_NEAR(b.upper, 2.944439, 1e-6);
    const tools::SprtBounds c = tools::sprt_bounds(0.05, 0.10);
    EXPECT_NEAR(c.lower, -2.251292, 1e-6);
    EXPECT_NEAR(c.upper, 2.890372, 1e-6);
    EXPECT_EQ(tools::sprt_verdict(3.0, b), tools::SprtVerdict::h1);
    EXPECT_EQ(tools::sprt_verdict(-3.0, b), tools::SprtVerdict::h0);
    EXPECT_EQ(tools::sprt_verdict(1.0, b), tools::SprtVerdict::undecided);
}

}  // namespace
