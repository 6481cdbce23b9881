// The cells each side occupies and the cells holding kings, one bit per
// cell, kept beside the piece lists. With them a generator tells in a few
// word operations, without a branch per piece, whether the side to move has
// any capture at all.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

// The bit of the playable cell in column x, row y is (y * s + x) / 2, where
// the row length s is width + 1 or width + 2, whichever is odd. All playable
// cells then have y * s + x of one parity, so no two share a bit, and a
// diagonal step is a shift by (s - 1) / 2 or (s + 1) / 2 for every cell
// alike. The column (or two) beyond the last one holds no bit of a cell,
// so a step over the edge always meets an unused bit. The largest board,
// 10 by 10, uses bits up to 60.
using CellBits = uint64_t;

struct Occupancy {
    CellBits black = 0;     // cells of Black's pieces
    CellBits white = 0;     // cells of White's pieces
    CellBits kings = 0;     // cells of either side's kings
    CellBits playable = 0;  // cells a piece can stand on
    int near = 4;           // (s - 1) / 2: the shorter diagonal shift
    int far = 5;            // (s + 1) / 2
    CellBits cell_bit[BOARD_CELLS];  // the bit of each playable cell, 0 elsewhere
    Square bit_cell[64];             // the cell of each bit in use
    int16_t index_at[BOARD_CELLS];   // piece-list index of the piece on a cell
};

extern Occupancy occupancy;

// Rebuilds the bits, the geometry and index_at from the board and the
// piece lists.
void build_occupancy();

template <int16_t Side>
inline CellBits& own_bits() {
    return Side == BLACK ? occupancy.black : occupancy.white;
}

// The mask x seen from n bits away: bit b of the result is x's bit for the
// cell n bits from b, ahead of Side's men (Ahead) or behind them. Black's
// men move to lower bits, White's to higher ones.
template <int16_t Side, bool Ahead>
inline CellBits looking(CellBits x, int n) {
    return (Side == BLACK) == Ahead ? x << n : x >> n;
}

// The pieces of Side that can jump in each of its four directions, in the
// order of the side's direction table: an enemy on the neighbouring cell
// and an empty cell behind it. Men use only the first two directions (their
// forward ones), kings all four. Returns the union.
template <int16_t Side>
inline CellBits capture_sources(CellBits source[4]) {
    const Occupancy& o = occupancy;
    const CellBits own = Side == BLACK ? o.black : o.white;
    const CellBits enemy = Side == BLACK ? o.white : o.black;
    const CellBits empty = o.playable & ~(o.black | o.white);
    const CellBits kings = own & o.kings;
    // Bit distances of the directions: Black's table starts with up-left,
    // White's with down-left, and the last two are the first two reversed.
    const int a = Side == BLACK ? o.far : o.near;
    const int b = Side == BLACK ? o.near : o.far;
    source[0] = own & looking<Side, true>(enemy, a) & looking<Side, true>(empty, 2 * a);
    source[1] = own & looking<Side, true>(enemy, b) & looking<Side, true>(empty, 2 * b);
    source[2] = kings & looking<Side, false>(enemy, b) & looking<Side, false>(empty, 2 * b);
    source[3] = kings & looking<Side, false>(enemy, a) & looking<Side, false>(empty, 2 * a);
    return source[0] | source[1] | source[2] | source[3];
}

// The pieces of Side that can step in each of its directions, in the same
// order: the neighbouring cell is empty.
template <int16_t Side>
inline void step_sources(CellBits source[4]) {
    const Occupancy& o = occupancy;
    const CellBits own = Side == BLACK ? o.black : o.white;
    const CellBits empty = o.playable & ~(o.black | o.white);
    const CellBits kings = own & o.kings;
    const int a = Side == BLACK ? o.far : o.near;
    const int b = Side == BLACK ? o.near : o.far;
    source[0] = own & looking<Side, true>(empty, a);
    source[1] = own & looking<Side, true>(empty, b);
    source[2] = kings & looking<Side, false>(empty, b);
    source[3] = kings & looking<Side, false>(empty, a);
}

// Whether any piece of Side can jump now.
template <int16_t Side>
inline bool capture_possible() {
    CellBits source[4];
    return capture_sources<Side>(source) != 0;
}

// Whether the piece of Side on `cell` can jump now; `source` is left as
// capture_sources leaves it.
template <int16_t Side>
inline bool can_jump_from(Square cell, CellBits source[4]) {
    return (capture_sources<Side>(source) & occupancy.cell_bit[cell]) != 0;
}

}  // namespace rules
