// The end of a match, one for a whole run and for the merge of its shards:
// the games counted in their order, the stop of the SPRT, the end lines
// and the exit status.
#pragma once

#include <string>
#include <vector>

#include "tools/match_game.h"
#include "tools/match_options.h"
#include "tools/match_tally.h"

namespace tools {

struct MatchEnd {
    MatchTally tally;
    std::vector<std::string> faults;  // "game N: REASON"
};

// A plays Black in the first game of each pair and White in the second.
bool a_plays_black(int n);

// Game n counted, the games coming in their order: scored, or a fault.
void count_game(MatchEnd& e, int n, const GameOutcome& g);

// The SPRT is on and has decided: the match stops here.
bool sprt_decided(const MatchOptions& o, const MatchTally& t);

// The faults, the score lines, the SPRT and the result line; a run stopped
// early says after how many of its games.
void print_end(const MatchOptions& o, const MatchEnd& e, bool stopped, bool terminal);

// 2 when output was lost, 128 + the signal that stopped the match, 1 with
// faults or no game scored, else 0.
int end_status(const MatchEnd& e, bool output_lost, int signal);

// Standard output, where the result goes, flushed and checked once at the
// end; false after a line on stderr.
bool stdout_written();

}  // namespace tools
