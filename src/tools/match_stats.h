// The verdict of a match from its won, drawn and lost games: the Elo
// difference with its 95 % interval, the likelihood of superiority and the
// sequential probability ratio test, as chess match runners compute them.
#pragma once

#include <array>

namespace tools {

struct MatchScore {
    int wins = 0;  // games won by A
    int draws = 0;
    int losses = 0;  // games won by B
    int games() const { return wins + draws + losses; }
};

// The pairs of games played on one opening with the colours swapped, by
// A's points in the pair: counts[k] pairs gave A k half-points (0: both
// lost, 2: two draws or a win and a loss, 4: both won).
struct PairScore {
    std::array<int, 5> counts{};
    int pairs() const { return counts[0] + counts[1] + counts[2] + counts[3] + counts[4]; }
};

struct EloEstimate {
    double score = 0.5;  // A's share of the points, 0..1
    double elo = 0;      // A's advantage; +-infinity at a score of 1 or 0
    double margin = 0;   // half the width of the 95 % interval; infinite likewise
};

// Elo from the score with the interval of the trinomial (win, draw, loss)
// distribution: the score's standard error over the games, 1.96 of it either
// side, turned into Elo at both ends and halved.
EloEstimate estimate_elo(const MatchScore& s);

// The Elo difference of a score (logistic): -400 log10(1 / score - 1).
double elo_of_score(double score);
double score_of_elo(double elo);

// Likelihood of superiority: the probability that A is the stronger, from
// the decisive games alone (0.5 when there are none).
double likelihood_of_superiority(const MatchScore& s);

enum class SprtVerdict { undecided, h0, h1 };

struct SprtBounds {
    double lower = 0;  // log(beta / (1 - alpha)): at or below, H0 is accepted
    double upper = 0;  // log((1 - beta) / alpha): at or above, H1 is accepted
};

SprtBounds sprt_bounds(double alpha, double beta);

// The log-likelihood ratio of H1 (A is elo1 stronger, logistic Elo) against
// H0 (elo0), the generalised SPRT of fishtest and fastchess: under each
// hypothesis the distribution of the outcomes that makes the counts most
// likely among those whose expected score is that Elo's, then the sum of
// count * log(p1 / p0) over the outcomes. On single games (loss, draw, win)
// or on pairs of games (0 to 2 points); 0 before the first sample.
double sprt_llr(const MatchScore& s, double elo0, double elo1);
double sprt_llr(const PairScore& p, double elo0, double elo1);

SprtVerdict sprt_verdict(double llr, const SprtBounds& bounds);

}  // namespace tools
