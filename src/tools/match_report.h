// What a match prints: the progress after every game (one line kept up to
// date on a terminal, plain lines otherwise), the faults, the SPRT verdict,
// the score lines of chess match runners and the final result line a script
// can read.
#pragma once

#include <string>

#include "tools/match_tally.h"

namespace tools {

// "games 12/100, A wins 5, draws 4, B wins 3, Elo +58.2, 14.1 games/min, 6m 15s left"
std::string progress_text(const MatchTally& t, int games, double seconds);

// "A vs B: games N, A wins W, draws D, B wins L, score S %, Elo E ± M (95 %), LOS P %"
std::string result_line(const MatchScore& s);

// "SPRT (elo0 0, elo1 5, alpha 0.05, beta 0.05): LLR 1.23 (-2.94, 2.94), H1 accepted",
// the ratio on the pairs in a paired run (tally_llr).
std::string sprt_line(const MatchTally& t, double elo0, double elo1, double alpha, double beta);

// The lines engine testers' scripts look for, as cutechess and fishtest
// print them: "Score of A vs B: W - L - D [S] N" (A's wins, losses and
// draws, A's score 0..1, the games) and in a paired run "Ptnml(0-2): a, b,
// c, d, e" (the pairs that gave A 0, 0.5, 1, 1.5 and 2 points). Each line
// ends in a newline; "" before the first scored game.
std::string score_lines(const MatchTally& t);

// Writes the progress: in place with a terminal on stdout, else a line.
void show_progress(const std::string& text, bool terminal);
// A line of its own (a fault, the end), after a progress line kept in place.
void show_line(const std::string& text, bool terminal);

}  // namespace tools
