// The incremental positional score that make_step keeps for the search. The
// evaluation fills these two calls in with its square tables; while they are
// empty a step adds nothing. They are plain inline calls so the search's
// inner loop pays nothing for the seam.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

// A piece of code `code` (its code before the step) moves from `from` to `to`.
inline void positional_move(int16_t code, Square from, Square to) {
    (void)code;
    (void)from;
    (void)to;
}

// The piece of code `code` on `at` is captured.
inline void positional_capture(int16_t code, Square at) {
    (void)code;
    (void)at;
}

}  // namespace rules
