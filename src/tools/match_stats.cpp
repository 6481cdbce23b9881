// Elo, its interval, LOS and the SPRT of a match score.
#include "tools/match_stats.h"

#include <cmath>
#include <limits>
#include <span>

namespace tools {

namespace {

constexpr double Z_95 = 1.959963984540054;  // two-sided 95 % of the normal law

double share(int n, int games) {
    return static_cast<double>(n) / games;
}

// The variance of one game's score (1, 1/2, 0) about the mean score.
double score_variance(const MatchScore& s, double score) {
    const int n = s.games();
    const double w = share(s.wins, n);
    const double d = share(s.draws, n);
    const double l = share(s.losses, n);
    return w * (1 - score) * (1 - score) + d * (0.5 - score) * (0.5 - score) + l * score * score;
}

// What an outcome not seen yet counts. The most likely distribution of a
// given mean has the form q_k / (1 + theta (a_k - s)) below, which keeps an
// outcome never seen at 0; when the outcomes seen cannot make that mean on
// their own (400 draws against a score above 0.5) there is no root to find,
// and a ratio stuck at 0 would never let the test decide. A thousandth of a
// sample for each empty outcome, as fishtest counts it, keeps every outcome
// possible and moves the ratio of a real run far less than its noise.
constexpr double EMPTY_COUNT = 1e-3;

// The outcomes' counts, those that have not come counting EMPTY_COUNT; the
// total in n.
template <size_t K>
std::array<double, K> regularised(std::span<const int, K> counts, double& n) {
    std::array<double, K> c{};
    n = 0;
    for (size_t k = 0; k < K; ++k) {
        c[k] = counts[k] > 0 ? counts[k] : EMPTY_COUNT;
        n += c[k];
    }
    return c;
}

// The most likely distribution of the outcomes, outcome k scoring k / (K - 1),
// among those of expected score s, for the observed shares q. By Lagrange's
// method it is q_k / (1 + theta (a_k - s)) for the theta where its mean is s:
// the one root of sum q_k (a_k - s) / (1 + theta (a_k - s)), which falls
// with theta on (-1 / (1 - s), 1 / s), found by bisection to the last bit.
template <size_t K>
std::array<double, K> most_likely(const std::array<double, K>& q, double s) {
    auto excess = [&](double theta) {
        double sum = 0;
        for (size_t k = 0; k < K; ++k) {
            const double d = static_cast<double>(k) / (K - 1) - s;
            sum += q[k] * d / (1 + theta * d);
        }
        return sum;
    };
    double low = -1 / (1 - s);
    double high = 1 / s;
    for (int step = 0; step < 200; ++step) {
        const double mid = (low + high) / 2;
        if (mid <= low || mid >= high) break;
        (excess(mid) > 0 ? low : high) = mid;
    }
    const double theta = (low + high) / 2;
    std::array<double, K> p{};
    for (size_t k = 0; k < K; ++k)
        p[k] = q[k] / (1 + theta * (static_cast<double>(k) / (K - 1) - s));
    return p;
}

template <size_t K>
double gsprt_llr(std::span<const int, K> counts, double elo0, double elo1) {
    double n = 0;
    const std::array<double, K> c = regularised(counts, n);
    if (n < 1) return 0;  // no sample yet: only the empty counts
    std::array<double, K> q{};
    for (size_t k = 0; k < K; ++k) q[k] = c[k] / n;
    const std::array<double, K> p0 = most_likely(q, score_of_elo(elo0));
    const std::array<double, K> p1 = most_likely(q, score_of_elo(elo1));
    double llr = 0;
    for (size_t k = 0; k < K; ++k) llr += c[k] * std::log(p1[k] / p0[k]);
    return llr;
}

}  // namespace

double elo_of_score(double score) {
    const double inf = std::numeric_limits<double>::infinity();
    if (score <= 0) return -inf;
    if (score >= 1) return inf;
    return -400.0 * std::log10(1.0 / score - 1.0);
}

double score_of_elo(double elo) {
    return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0));
}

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
    const std::array<int, 3> counts = {s.losses, s.draws, s.wins};
    return gsprt_llr(std::span<const int, 3>(counts), elo0, elo1);
}

double sprt_llr(const PairScore& p, double elo0, double elo1) {
    return gsprt_llr(std::span<const int, 5>(p.counts), elo0, elo1);
}

SprtVerdict sprt_verdict(double llr, const SprtBounds& bounds) {
    if (llr >= bounds.upper) return SprtVerdict::h1;
    if (llr <= bounds.lower) return SprtVerdict::h0;
    return SprtVerdict::undecided;
}

}  // namespace tools
