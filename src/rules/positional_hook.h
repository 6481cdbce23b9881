// The incremental positional score that make_step keeps for the search: two
// plain inline calls into the evaluation's square tables, so the search's
// inner loop pays nothing for the seam.
#pragma once

#include <cstdint>

#include "engine/evaluation.h"
#include "rules/board.h"

namespace rules {

// A piece of code `code` (its code before the step) moves from `from` to `to`.
inline void positional_move(int16_t code, Square from, Square to) {
    engine::update_positional_move(code, from, to);
}

// The piece of code `code` on `at` is captured.
inline void positional_capture(int16_t code, Square at) {
    engine::update_positional_capture(code, at);
}

}  // namespace rules
