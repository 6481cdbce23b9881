// The cells each side occupies and the cells holding kings, one bit per
// cell, kept beside the piece lists. With them a generator tells in a few
// word operations, without a branch per piece, whether the side to move has
// any capture at all.
#pragma once

#include <bit>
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
    int near = 4;           // (s - 1) / 2: the shorter diagonal shift; the longer is near + 1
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

// The number of bits set in x: one instruction where the build targets a
// processor with it, else a few word operations, as the library call that
// std::popcount becomes on the baseline instruction set costs more on the
// search's path.
inline int count_bits(uint64_t x) {
#ifdef __POPCNT__
    return std::popcount(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

// The mask x seen from n bits away: bit b of the result is x's bit for the
// cell n bits from b, ahead of Side's men (Ahead) or behind them. Black's
// men move to lower bits, White's to higher ones.
template <int16_t Side, bool Ahead>
inline CellBits looking(CellBits x, int n) {
    return (Side == BLACK) == Ahead ? x << n : x >> n;
}

// A mask seen along both diagonals of one sense, the near one and the far.
struct DiagonalPair {
    CellBits near;
    CellBits far;
};

// The cells from which a jump along each diagonal, ahead of Side's men or
// behind them, meets an enemy and lands on an empty cell. The far distance
// is always the near one plus 1, so each far look is its near look moved on
// by a constant: two shifts by a loaded distance instead of four.
template <int16_t Side, bool Ahead>
inline DiagonalPair jumps_open(CellBits enemy, CellBits empty, int near) {
    const CellBits over = looking<Side, Ahead>(enemy, near);
    const CellBits landing = looking<Side, Ahead>(empty, 2 * near);
    return {over & landing, looking<Side, Ahead>(over, 1) & looking<Side, Ahead>(landing, 2)};
}

// The mask x seen one diagonal step away, ahead of Side's men or behind
// them, along the near diagonal and the far one (one bit further).
template <int16_t Side, bool Ahead>
inline DiagonalPair seen_one_step(CellBits x, int near) {
    const CellBits near_look = looking<Side, Ahead>(x, near);
    return {near_look, looking<Side, Ahead>(near_look, 1)};
}

// The four direction masks in the order of Side's direction table, from the
// open cells ahead and behind: Black's table starts with up-left (the far
// diagonal ahead), White's with down-left (the near one), and the last two
// are the first two reversed. Men use only the first two, kings all four.
template <int16_t Side>
inline void order_by_table(DiagonalPair ahead, DiagonalPair behind, CellBits own, CellBits kings,
                           CellBits source[4]) {
    const bool black = Side == BLACK;
    source[0] = own & (black ? ahead.far : ahead.near);
    source[1] = own & (black ? ahead.near : ahead.far);
    source[2] = kings & (black ? behind.near : behind.far);
    source[3] = kings & (black ? behind.far : behind.near);
}

// One side's view of a position: its pieces, its kings, the enemy's
// pieces and the empty playable cells, with the board's near distance.
struct SideWords {
    CellBits own;
    CellBits own_kings;
    CellBits enemy;
    CellBits empty;
    int near;
};

// The occupancy bits as Side sees them.
template <int16_t Side>
inline SideWords side_words() {
    const Occupancy& o = occupancy;
    const CellBits own = Side == BLACK ? o.black : o.white;
    const CellBits enemy = Side == BLACK ? o.white : o.black;
    return {own, own & o.kings, enemy, o.playable & ~(o.black | o.white), o.near};
}

// The pieces of Side that can jump in each of its four directions, in the
// order of the side's direction table: an enemy on the neighbouring cell
// and an empty cell behind it. Returns the union.
template <int16_t Side>
inline CellBits capture_sources(const SideWords& w, CellBits source[4]) {
    order_by_table<Side>(jumps_open<Side, true>(w.enemy, w.empty, w.near),
                         jumps_open<Side, false>(w.enemy, w.empty, w.near), w.own, w.own_kings,
                         source);
    return source[0] | source[1] | source[2] | source[3];
}

template <int16_t Side>
inline CellBits capture_sources(CellBits source[4]) {
    return capture_sources<Side>(side_words<Side>(), source);
}

// The pieces of Side that can step in each of its directions, in the same
// order: the neighbouring cell is empty.
template <int16_t Side>
inline void step_sources(const SideWords& w, CellBits source[4]) {
    order_by_table<Side>(seen_one_step<Side, true>(w.empty, w.near),
                         seen_one_step<Side, false>(w.empty, w.near), w.own, w.own_kings, source);
}

template <int16_t Side>
inline void step_sources(CellBits source[4]) {
    step_sources<Side>(side_words<Side>(), source);
}

// Whether any piece of Side can jump now. Only the union is asked for, so
// each jump is seen from the cell jumped over: one of Side's pieces on one
// side of it and an empty cell on the other are both one step away, and
// every shift by the loaded distance is by the near one.
template <int16_t Side>
inline bool capture_possible(const SideWords& w) {
    const CellBits own = w.own;
    const CellBits empty = w.empty;
    const int near = w.near;
    // Forward jumps: the jumper behind the enemy, the landing cell ahead of it.
    const DiagonalPair forward = seen_one_step<Side, false>(own, near);
    const DiagonalPair landing = seen_one_step<Side, true>(empty, near);
    // Backward jumps of the kings, the other way round. Worked out even when
    // there are no kings: a branch on it costs more than it saves.
    const DiagonalPair backward = seen_one_step<Side, true>(w.own_kings, near);
    const DiagonalPair back_landing = seen_one_step<Side, false>(empty, near);
    const CellBits open = (forward.near & landing.near) | (forward.far & landing.far) |
                          (backward.near & back_landing.near) | (backward.far & back_landing.far);
    return (w.enemy & open) != 0;
}

template <int16_t Side>
inline bool capture_possible() {
    return capture_possible<Side>(side_words<Side>());
}

// Whether the piece of Side on `cell` can jump now; `source` is left as
// capture_sources leaves it.
template <int16_t Side>
inline bool can_jump_from(Square cell, CellBits source[4]) {
    return (capture_sources<Side>(source) & occupancy.cell_bit[cell]) != 0;
}

}  // namespace rules
