// Move-path counting (perft) from the current position, through the same
// generation and make/unmake as the search: a check of the rules and a
// measure of their speed.
#pragma once

#include <cstdint>

#include "rules/movegen.h"

namespace rules {

// Counts of each root move, for the divide form.
struct PerftDivide {
    int16_t move_count = 0;
    int16_t from[MAX_POSITION_MOVES + 1] = {};  // [1..move_count]: the first step
    int16_t to[MAX_POSITION_MOVES + 1] = {};
    uint64_t paths[MAX_POSITION_MOVES + 1] = {};
};

// Complete moves (a multi-jump counts once) down to `depth` from the
// position on the board, side_to_move to move. The board, lists and counts
// are as before on return. Sets *overflow when a line ran deeper than the
// move lists hold (nothing is then counted beyond it).
uint64_t perft(int depth, bool* overflow = nullptr);
// The same, split by root move.
uint64_t perft_divide(int depth, PerftDivide& out, bool* overflow = nullptr);

}  // namespace rules
