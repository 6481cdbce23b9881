// The match statistics against a table of values computed apart from the
// program, and the SPRT bounds fishtest and cutechess use.
//
// The table came from this Python 3 calculation (math module only):
//   Z = 1.959963984540054
//   elo = lambda s: -400 * math.log10(1 / s - 1)
//   n = w + d + l; s = (w + d / 2) / n
//   var = (w / n) * (1 - s)**2 + (d / n) * (0.5 - s)**2 + (l / n) * s**2
//   margin = (elo(s + Z * sqrt(var / n)) - elo(s - Z * sqrt(var / n))) / 2
//   los = 0.5 * (1 + math.erf((w - l) / math.sqrt(2 * (w + l))))
//   s0, s1 = (1 / (1 + 10**(-e / 400)) for e in (elo0, elo1))
//   llr = n * (s1 - s0) * (2 * s - s0 - s1) / (2 * var)
#include <gtest/gtest.h>

#include <cmath>

#include "play/match_stats.h"

namespace {

using play::MatchScore;

struct Known {
    MatchScore score;
    double elo, margin, los, llr_0_5, llr_0_10;
};

const Known known[] = {
    {{60, 20, 20}, 147.190714, 66.013381, 0.999996, 0.883207, 1.733713},
    {{10, 80, 10}, 0.0, 30.531864, 0.5, -0.051769, -0.206991},
    {{30, 40, 30}, 0.0, 53.157980, 0.5, -0.017256, -0.068997},
    {{5, 0, 11}, -136.969072, 219.766702, 0.066807, -0.102397, -0.208605},
    {{120, 300, 80}, 27.854371, 19.248900, 0.997661, 1.330888, 2.398332},
    {{7, 9, 0}, 162.994131, 110.006681, 0.995925, 0.402589, 0.791556},
};

TEST(MatchStats, KnownScores) {
    for (const Known& k : known) {
        const MatchScore& s = k.score;
        SCOPED_TRACE(testing::Message() << s.wins << "-" << s.draws << "-" << s.losses);
        const play::EloEstimate e = play::estimate_elo(s);
        EXPECT_NEAR(e.elo, k.elo, 1e-5);
        EXPECT_NEAR(e.margin, k.margin, 1e-5);
        EXPECT_NEAR(play::likelihood_of_superiority(s), k.los, 1e-6);
        EXPECT_NEAR(play::sprt_llr(s, 0, 5), k.llr_0_5, 1e-6);
        EXPECT_NEAR(play::sprt_llr(s, 0, 10), k.llr_0_10, 1e-6);
    }
}

TEST(MatchStats, EdgesOfTheScale) {
    // 75 % is the familiar +191 Elo; a clean sweep has no finite estimate.
    EXPECT_NEAR(play::elo_of_score(0.75), 190.848501, 1e-6);
    EXPECT_NEAR(play::score_of_elo(190.848501), 0.75, 1e-9);
    EXPECT_TRUE(std::isinf(play::estimate_elo({4, 0, 0}).elo));
    EXPECT_LT(play::estimate_elo({0, 0, 3}).elo, 0);
    // No game, or only draws: no evidence either way.
    EXPECT_EQ(play::estimate_elo({}).elo, 0);
    EXPECT_EQ(play::likelihood_of_superiority({0, 5, 0}), 0.5);
    EXPECT_EQ(play::sprt_llr({0, 5, 0}, 0, 5), 0);
}

TEST(MatchStats, SprtBoundsAndVerdict) {
    const play::SprtBounds b = play::sprt_bounds(0.05, 0.05);
    EXPECT_NEAR(b.lower, -2.944439, 1e-6);
    EXPECT_NEAR(b.upper, 2.944439, 1e-6);
    const play::SprtBounds c = play::sprt_bounds(0.05, 0.10);
    EXPECT_NEAR(c.lower, -2.251292, 1e-6);
    EXPECT_NEAR(c.upper, 2.890372, 1e-6);
    EXPECT_EQ(play::sprt_verdict(3.0, b), play::SprtVerdict::h1);
    EXPECT_EQ(play::sprt_verdict(-3.0, b), play::SprtVerdict::h0);
    EXPECT_EQ(play::sprt_verdict(1.0, b), play::SprtVerdict::undecided);
}

}  // namespace
