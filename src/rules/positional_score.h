// The incremental positional score that make_step keeps for the search: a
// table of square values by cell code, which the evaluation fills, and the
// running sum, updated by two plain inline calls so that the search's inner
// loop pays nothing for it.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

struct PositionalScore {
    // The square values by cell code (2..5), Black's negated, so that a step
    // is scored the same way for either side; codes 0 and 1 are all 0.
    int16_t signed_by_code[6][BOARD_CELLS];
    // White's sum minus Black's, from the search's root. Only its low 16
    // bits count (the leaf reads it as int16_t); it is held in a wider word
    // so that its stores in make cannot alias the board's int16_t arrays,
    // which the compiler would then have to read again.
    int32_t score = 0;
};

extern PositionalScore positional;

// A piece of code `code` (its code before the step) moves from `from` to `to`.
inline void positional_move(int16_t code, Square from, Square to) {
    const int16_t* t = positional.signed_by_code[code];
    positional.score += t[to] - t[from];
}

// The piece of code `code` on `at` is captured.
inline void positional_capture(int16_t code, Square at) {
    positional.score -= positional.signed_by_code[code][at];
}

}  // namespace rules
