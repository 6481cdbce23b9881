// Elo, its interval, LOS and the SPRT of a match score.
#include "play/match_stats.h"

#include <cmath>
#include <limits>

namespace play {

namespace {

constexpr double Z_95 = 1.959963984540054;  // two-sided 95 % of the normal law

double share(int n, int games) { return static_cast<double>(n) / games; }

// The variance of one game's score (1, 1/2, 0) about the mean score.
double score_variance(const MatchScore& s, double score) {
    const int n = s.games();
    const double w = share(s.wins, n);
    const double d = share(s.draws, n);
    const double l = share(s.losses, n);
    return w * (1 - score) * (1 - score) + d * (0.5 - score) * (0.5 - score) +
           l * score * score;
}

}  // namespace

double elo_of_score(double score) {
    const double inf = std::numeric_limits<double>::infinity();
    if (score <= 0) return -inf;
    if (score >= 1) return inf;
    return -400.0 * std::log10(1.0 / score - 1.0);
}

double score_of_elo(double elo) { return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0)); }

EloEstimate estimate_elo(const MatchScore& s) {
    EloEstimate e;
    const int n = s.games();
    if (n == 0) return e;
    e.score = (s.wins + 0.5 * s.draws) / n;
    e.elo = elo_of_score(e.score);
    const double deviation = std::sqrt(score_variance(s, e.score) / n);
    const double high = elo_of_score(e.score + Z_95 * deviation);
    const double low = elo_of_score(e.score - Z_95 * deviation);
    e.margin = (high - low) / 2;
    return e;
}

double likelihood_of_superiority(const MatchScore& s) {
    const int decisive = s.wins + s.losses;
    if (decisive == 0) return 0.5;
    return 0.5 * (1.0 + std::erf((s.wins - s.losses) / std::sqrt(2.0 * decisive)));
}

SprtBounds sprt_bounds(double alpha, double beta) {
    return {std::log(beta / (1 - alpha)), std::log((1 - beta) / alpha)};
}

double sprt_llr(const MatchScore& s, double elo0, double elo1) {
    const int n = s.games();
    if (n == 0) return 0;
    const double score = (s.wins + 0.5 * s.draws) / n;
    const double variance = score_variance(s, score);
    if (variance <= 0) return 0;
    const double s0 = score_of_elo(elo0);
    const double s1 = score_of_elo(elo1);
    return n * (s1 - s0) * (2 * score - s0 - s1) / (2 * variance);
}

SprtVerdict sprt_verdict(double llr, const SprtBounds& bounds) {
    if (llr >= bounds.upper) return SprtVerdict::h1;
    if (llr <= bounds.lower) return SprtVerdict::h0;
    return SprtVerdict::undecided;
}

}  // namespace play
