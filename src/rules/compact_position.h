// The compact position copied from node to node by perft: the occupancy
// words alone, with the geometry in bits and the piece-list index of each
// occupied bit, so its moves come out in the order of the game's own
// generator (piece-list order, then the side's direction table).
#pragma once

#include <bit>
#include <cstdint>

#include "rules/movegen_bits.h"
#include "rules/movegen_side.h"

namespace rules {

struct CompactPosition {
    CellBits black = 0;
    CellBits white = 0;
    CellBits kings = 0;
};

// What stays fixed while a count runs, and the index of the piece on each
// bit. An index is written when a piece arrives on a bit and put back by
// the mover when its move is taken back, so the entries of the occupied
// bits are right at every node; the others are stale and never read.
struct CompactBoard {
    CellBits playable = 0;
    CellBits crown = 0;  // bits of the first and last rows
    int near = 4;
    int entries[2] = {};   // list entries of Black and White, captured ones included
    int steps[2][4] = {};  // bit_step of Black's and White's directions
    Square bit_cell[64] = {};
    int16_t index_of[64] = {};
    // The cell jumped over and the landing cell of a jump from each bit in
    // each direction (Black's table order: lower far, lower near, higher
    // near, higher far), both 0 where the jump leaves the board.
    CellBits jump_over[4][64] = {};
    CellBits jump_land[4][64] = {};
};

// The compact position and its board built from the occupancy bits and the
// piece lists of the position on the board.
CompactPosition compact_from_board(CompactBoard& b);

template <int16_t Side>
inline CellBits own_of(const CompactPosition& p) {
    return Side == BLACK ? p.black : p.white;
}

template <int16_t Side>
inline SideWords side_words_of(const CompactPosition& p, const CompactBoard& b) {
    const CellBits own = own_of<Side>(p);
    const CellBits enemy = Side == BLACK ? p.white : p.black;
    return {own, own & p.kings, enemy, b.playable & ~(p.black | p.white), b.near};
}

// The signed bit distance of one step in direction j of Side's table (the
// order of order_by_table): Black's men move to lower bits, White's to
// higher ones, and the far diagonal is one bit longer than the near one.
template <int16_t Side>
inline int bit_step(int j, int near) {
    const bool far = Side == BLACK ? (j == 0 || j == 3) : (j == 1 || j == 2);
    const bool lower = Side == BLACK ? j < 2 : j >= 2;
    const int n = near + (far ? 1 : 0);
    return lower ? -n : n;
}

// The moving pieces of `source`, keyed as the game's generator keys them
// (bit 4 i + j for piece i moving in direction j, i its list index), for
// up to 16 list entries; the bit of each moving piece in from[i]. Without
// Back the kings' directions are empty and not read.
template <bool Back>
inline uint64_t compact_key_word(const CellBits source[4], const int16_t* index_of, int16_t* from) {
    uint64_t keys = 0;
    const CellBits all = source[0] | source[1] | (Back ? source[2] | source[3] : 0);
    for (CellBits m = all; m != 0; m &= m - 1) {
        const int bit = std::countr_zero(m);
        const int i = index_of[bit];
        keys |= direction_nibble<Back>(source, bit) << (i * 4);
        from[i] = static_cast<int16_t>(bit);
    }
    return keys;
}

// Calls f(i, j, from_bit) for every move of `source` in the game's order
// and returns the sum of what it returns. Sides of more than 16 entries
// key their moves in several words.
template <class F>
inline uint64_t sum_in_list_order(const CellBits source[4], const int16_t* index_of, int entries,
                                  F&& f) {
    int16_t from[PIECE_LIST_SIZE];
    uint64_t total = 0;
    if (entries <= 16) {
        uint64_t keys = (source[2] | source[3]) != 0
                            ? compact_key_word<true>(source, index_of, from)
                            : compact_key_word<false>(source, index_of, from);
        for (; keys != 0; keys &= keys - 1) {
            const int k = std::countr_zero(keys);
            total += f(k >> 2, k & 3, from[k >> 2]);
        }
        return total;
    }
    constexpr int KEY_WORDS = (PIECE_LIST_SIZE * 4 + 63) / 64;
    uint64_t keys[KEY_WORDS] = {};
    for (int j = 0; j < 4; ++j) {
        for (CellBits m = source[j]; m != 0; m &= m - 1) {
            const int bit = std::countr_zero(m);
            const int i = index_of[bit];
            keys[i >> 4] |= uint64_t{1} << ((i & 15) * 4 + j);
            from[i] = static_cast<int16_t>(bit);
        }
    }
    for (int w = 0; w < KEY_WORDS; ++w) {
        for (uint64_t word = keys[w]; word != 0; word &= word - 1) {
            const int k = std::countr_zero(word);
            const int i = w * 16 + (k >> 2);
            total += f(i, k & 3, from[i]);
        }
    }
    return total;
}

// The number of moves in `source`, keyed in list order as the moves of a
// node are before they are made (the search's key map), and counted.
inline uint64_t count_in_list_order(const CellBits source[4], const int16_t* index_of,
                                    int entries) {
    int16_t from[PIECE_LIST_SIZE];
    if (entries <= 16) {
        const uint64_t keys = (source[2] | source[3]) != 0
                                  ? compact_key_word<true>(source, index_of, from)
                                  : compact_key_word<false>(source, index_of, from);
        return static_cast<uint64_t>(count_bits(keys));
    }
    return sum_in_list_order(source, index_of, entries, [](int, int, int) { return 1; });
}

// The position after Side's piece on bit `from` steps (Jump false) or
// jumps (Jump true) in direction j; `to` receives its landing bit and
// `crowned` whether it became a king there.
template <int16_t Side, bool Jump>
inline CompactPosition compact_make(const CompactPosition& p, const CompactBoard& b, int from,
                                    int j, int& to, bool& crowned) {
    const int d = b.steps[Side == BLACK ? 0 : 1][j];
    to = from + (Jump ? 2 * d : d);
    const CellBits f = CellBits{1} << from;
    const CellBits t = CellBits{1} << to;
    CompactPosition c = p;
    (Side == BLACK ? c.black : c.white) ^= f | t;
    const bool king = (p.kings & f) != 0;
    crowned = !king && (b.crown & t) != 0;
    if (king || crowned) c.kings ^= (king ? f : 0) | t;
    if (Jump) {
        const CellBits over = ~(CellBits{1} << (from + d));
        (Side == BLACK ? c.white : c.black) &= over;
        c.kings &= over;
    }
    return c;
}

// The directions of Side's table in which the piece on bit `at` can jump
// next, bit j for direction j: the ones capture_sources would give it.
template <int16_t Side>
inline unsigned compact_jumps_from(const CompactPosition& p, const CompactBoard& b, int at) {
    const CellBits enemy = Side == BLACK ? p.white : p.black;
    const CellBits empty = b.playable & ~(p.black | p.white);
    const int n = (p.kings >> at) & 1 ? 4 : 2;
    unsigned directions = 0;
    for (int j = 0; j < n; ++j) {
        const int a = Side == BLACK ? j : j ^ 2;
        const bool open = (enemy & b.jump_over[a][at]) != 0 && (empty & b.jump_land[a][at]) != 0;
        directions |= static_cast<unsigned>(open) << j;
    }
    return directions;
}

}  // namespace rules
