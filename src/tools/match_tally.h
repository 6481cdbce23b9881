// The running tally of a match: its games from A's side, its faults, and
// the pairs of games played on one opening with the colours swapped.
#pragma once

#include "tools/match_stats.h"

namespace tools {

struct MatchTally {
    MatchScore score;  // from A's side
    PairScore pairs;   // the pairs whose two games were both scored
    int faults = 0;
    bool paired = false;         // the run plays pairs: its SPRT is scored on them
    int first_half_points = -1;  // A's in the first game of the pair in play, -1 for none
    int done() const { return score.games() + faults; }
};

// Game n of the match scored a_half_points for A (0 lost, 1 drawn, 2 won).
// Games 2k - 1 and 2k are one pair: the same opening, the colours swapped.
// The games come in their order.
void tally_game(MatchTally& t, int n, int a_half_points);
// The next game ended in a fault: no score, and its pair is incomplete.
void tally_fault(MatchTally& t);

// The SPRT's log-likelihood ratio: on the pairs in a paired run, on the
// single games otherwise.
double tally_llr(const MatchTally& t, double elo0, double elo1);

}  // namespace tools
