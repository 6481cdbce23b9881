// Counting the games of a match one by one, and the pairs they make.
#include "tools/match_tally.h"

#include <cstddef>

namespace tools {

namespace {

bool first_of_pair(int n) {
    return n % 2 == 1;
}

}  // namespace

void tally_game(MatchTally& t, int n, int a_half_points) {
    if (a_half_points == 2) {
        ++t.score.wins;
    } else if (a_half_points == 1) {
        ++t.score.draws;
    } else {
        ++t.score.losses;
    }
    if (first_of_pair(n)) {
        t.first_half_points = a_half_points;
    } else if (t.first_half_points >= 0) {
        ++t.pairs.counts[static_cast<std::size_t>(t.first_half_points + a_half_points)];
        t.first_half_points = -1;
    }
}

void tally_fault(MatchTally& t) {
    ++t.faults;
    t.first_half_points = -1;  // the pair in play, or the next one's first, is incomplete
}

double tally_llr(const MatchTally& t, double elo0, double elo1) {
    return t.paired ? sprt_llr(t.pairs, elo0, elo1) : sprt_llr(t.score, elo0, elo1);
}

}  // namespace tools
