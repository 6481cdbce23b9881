// Where a move loop takes its moves from: the node's written list, or the
// plain moves of a node left as a key map, read in the order of the list
// they stand for. Inline, as the loops run at every node.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/move_order.h"
#include "rules/movegen_bits.h"
#include "rules/movegen_side.h"

namespace engine {

// One move of a list: what a list entry holds but its score.
struct ListedMove {
    int16_t from, step, piece;
};

// The moves of the node's written list, in its order, with the best-scored
// one picked first before move `unscored_from`.
struct ListMoves {
    int base;
    int16_t unscored_from;
    template <int16_t Side>
    ListedMove next(int16_t k) {
        if (k < unscored_from) pick_next_move_for<Side>(k);
        const rules::MoveList& m = rules::moves;
        const int e = base + k;
        return {m.move_from[e], m.move_step[e], m.move_piece[e]};
    }
    void scored(int16_t k, int16_t score) const { rules::moves.move_score[base + k] = score; }
    template <int16_t Side>
    void write() const {}
};

// Where the killer (from, step) stands among the plain moves left in
// `keys`, counted from 1 in list order; 0 when it is not among them.
template <int16_t Side>
inline int keyed_position(const rules::StepKeys& keys, int16_t from, int16_t step) {
    const rules::Occupancy& o = rules::occupancy;
    if ((rules::own_bits<Side>() & o.cell_bit[from]) == 0) return 0;
    const int i = o.index_at[from];
    if (i >= 16 || ((keys.keys >> (4 * i)) & 15) == 0 || keys.from[i] != from) return 0;
    const int16_t* dirs = rules::SideTraits<Side>::directions();
    for (int j = 0; j < 4; ++j) {
        const int key = 4 * i + j;
        if (dirs[j] == step && ((keys.keys >> key) & 1) != 0)
            return rules::count_bits(keys.keys & ((uint64_t{1} << key) - 1)) + 1;
    }
    return 0;
}

// The plain moves of a node left as keys, read in the order of the list
// they stand for: list order, with the killer (at `killer`, 0 for none)
// swapped with the first move as promote_killer swaps them. The list is
// written only if a move must be made in full.
struct KeyedMoves {
    const rules::StepKeys& keys;
    int killer;
    uint64_t rest;  // the keys not yet read, in list order
    uint64_t first_key = 0, killer_key = 0;
    bool written = false;
    KeyedMoves(const rules::StepKeys& k, int killer_at) : keys(k), killer(killer_at), rest(k.keys) {
        if (killer > 1) {
            uint64_t r = k.keys;
            for (int p = 1; p < killer; ++p) r &= r - 1;
            first_key = k.keys & (~k.keys + 1);
            killer_key = r & (~r + 1);
        }
    }
    template <int16_t Side>
    ListedMove next(int16_t k) {
        uint64_t key = rest & (~rest + 1);
        rest &= rest - 1;
        if (killer > 1) {
            if (k == 1)
                key = killer_key;
            else if (k == killer)
                key = first_key;
        }
        const int bit = std::countr_zero(key);
        const int i = bit >> 2;
        return {keys.from[i], rules::SideTraits<Side>::directions()[bit & 3],
                static_cast<int16_t>(i)};
    }
    void scored(int16_t, int16_t) const {}
    // The list as the node would have written it and promoted its killer,
    // written once.
    template <int16_t Side>
    void write() {
        if (written) return;
        written = true;
        rules::write_step_keys<Side>(keys);
        if (killer != 0) mark_killer_first(rules::moves.ply_base + killer, Side);
    }
};

}  // namespace engine
