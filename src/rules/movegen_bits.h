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
};

extern Occupancy occupancy;

// Rebuilds the bits and the geometry from the board.
void build_occupancy();

template <int16_t Side>
inline CellBits& own_bits() {
    return Side == BLACK ? occupancy.black : occupancy.white;
}

// Whether any piece of Side can jump now: an enemy on a neighbouring cell in
// one of its directions with an empty cell behind it. Men of Black step to
// lower cells, men of White to higher ones; kings both ways.
template <int16_t Side>
inline bool capture_possible() {
    const Occupancy& o = occupancy;
    const CellBits own = Side == BLACK ? o.black : o.white;
    const CellBits enemy = Side == BLACK ? o.white : o.black;
    const CellBits empty = o.playable & ~(o.black | o.white);
    const CellBits kings = own & o.kings;
    const CellBits up = Side == BLACK ? own : kings;
    const CellBits down = Side == BLACK ? kings : own;
    const int a = o.near;
    const int b = o.far;
    // Each term marks the jumped cell of a jump that lands on an empty cell.
    const CellBits over = ((up >> a) & (empty << a)) | ((up >> b) & (empty << b)) |
                          ((down << a) & (empty >> a)) | ((down << b) & (empty >> b));
    return (over & enemy) != 0;
}

}  // namespace rules
