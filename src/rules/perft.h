// Move-path counting (perft) from the current position on a compact
// copy-made position whose moves come out in the game generator's order:
// a check of the rules and a measure of their speed.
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

// How the last ply is counted: from the direction masks of its node, or
// by listing its moves in order and counting them, as a search lists the
// moves of a node before it makes them.
enum class PerftLeaves { counted, listed };

// Complete moves (a multi-jump counts once) down to `depth` from the
// position on the board, side_to_move to move. The piece lists and counts
// are rebuilt from the board first. Sets *overflow when a line ran deeper
// than the search's move lists would hold (nothing is then counted beyond it).
uint64_t perft(int depth, bool* overflow = nullptr, PerftLeaves leaves = PerftLeaves::counted);
// The same, split by root move.
uint64_t perft_divide(int depth, PerftDivide& out, bool* overflow = nullptr);

// Every step made down to `depth`, in the order made (continuation hops
// included), folded by perft_fold_step into one word: equal for two
// generators only when they make the same steps in the same order.
uint64_t perft_step_order(int depth);

// One step (its cell, its step offset in cells, twice a step for a jump,
// and the mover's list index) folded into `h`.
constexpr uint64_t perft_fold_step(uint64_t h, int from, int step, int index) {
    const uint64_t code = static_cast<uint64_t>(from) | static_cast<uint64_t>(step + 512) << 10 |
                          static_cast<uint64_t>(index) << 20;
    return (h ^ code) * 0x100000001b3ull;
}

}  // namespace rules
