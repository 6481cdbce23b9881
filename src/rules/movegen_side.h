// The per-side move generators, as templates instantiated once for each
// side so the inner loops carry no side tests. Internal to the rules.
#pragma once

#include <bit>

#include "rules/movegen.h"
#include "rules/movegen_bits.h"

namespace rules {

template <int16_t Side>
struct SideTraits {
    static constexpr int16_t man = Side == BLACK ? BLACK_MAN : WHITE_MAN;
    static constexpr int16_t enemy_bit = Side == BLACK ? WHITE : BLACK;
    static int16_t* squares() {
        return Side == BLACK ? pieces.black_squares : pieces.white_squares;
    }
    static int count() { return Side == BLACK ? pieces.black_count : pieces.white_count; }
    static const int16_t* directions() {
        return Side == BLACK ? board.black_directions : board.white_directions;
    }
};

// The moves of one piece, written after entry `write`; returns the new
// write position. The first capture found drops every plain move listed so
// far, and from then on only captures are listed.
template <int16_t Side>
inline int piece_moves(int sq, int16_t index, int write, int16_t& found) {
    using T = SideTraits<Side>;
    const int16_t* cells = board.cells;
    const int16_t* dirs = T::directions();
    const int n = cells[sq] == T::man ? 2 : 4;
    MoveList& m = moves;
    for (int j = 0; j < n; ++j) {
        const int d = dirs[j];
        const int16_t next = cells[sq + d];
        int step;
        if (next == EMPTY) {
            if (found) continue;
            step = d;
        } else if ((next & T::enemy_bit) && cells[sq + 2 * d] == EMPTY) {
            if (!found) {
                found = 1;
                write = m.ply_base;
            }
            step = 2 * d;
        } else {
            continue;
        }
        ++write;
        m.move_from[write] = static_cast<int16_t>(sq);
        m.move_step[write] = static_cast<int16_t>(step);
        m.move_score[write] = 0;
        m.move_piece[write] = index;
    }
    return write;
}

// The direction nibble of the piece on bit `bit`: bit j set when it has a
// move in direction j. Without Back, no piece moves in the last two
// directions (the kings' ones) and their masks are not read.
template <bool Back>
inline uint64_t direction_nibble(const CellBits source[4], int bit) {
    uint64_t nibble = ((source[0] >> bit) & 1) | ((source[1] >> bit) & 1) << 1;
    if (Back) nibble |= ((source[2] >> bit) & 1) << 2 | ((source[3] >> bit) & 1) << 3;
    return nibble;
}

// Writes the moves of the keys in `keys` (bit k: piece k / 4, direction
// k % 4, keys offset by `first` pieces) after entry e; returns the new e.
template <int16_t Side>
inline int write_keyed_moves(uint64_t keys, int first, const Square* from, int scale, int e) {
    const int16_t* dirs = SideTraits<Side>::directions();
    MoveList& m = moves;
    for (; keys != 0; keys &= keys - 1) {
        const int k = std::countr_zero(keys);
        const int i = first + (k >> 2);
        ++e;
        m.move_from[e] = from[i];
        m.move_step[e] = static_cast<int16_t>(scale * dirs[k & 3]);
        m.move_score[e] = 0;
        m.move_piece[e] = static_cast<int16_t>(i);
    }
    return e;
}

// The key map of up to 16 pieces, one word kept in a register (bit k:
// piece k / 4, direction k % 4), and the cell of each moving piece in `from`.
template <bool Back>
inline uint64_t key_word(const CellBits source[4], CellBits all, Square* from) {
    const Occupancy& o = occupancy;
    uint64_t keys = 0;
    for (CellBits b = all; b != 0; b &= b - 1) {
        const int bit = std::countr_zero(b);
        const Square sq = o.bit_cell[bit];
        const int i = o.index_at[sq];
        keys |= direction_nibble<Back>(source, bit) << (i * 4);
        from[i] = sq;
    }
    return keys;
}

// key_word for the sources at hand: most have no king move, and their
// nibbles take half the work. Always inline, so that each generator keeps
// its own copy of the loops, as the compiler otherwise lays them out worse.
[[gnu::always_inline]] inline uint64_t key_word_of(const CellBits source[4], CellBits all,
                                                   Square* from) {
    return (source[2] | source[3]) != 0 ? key_word<true>(source, all, from)
                                        : key_word<false>(source, all, from);
}

// The moves of the pieces in `source` (one mask per direction of the side's
// table), written after the ply base in list and direction order: each move
// is keyed by its piece's list index times 4 plus its direction, the keys
// are set in a bit map (one nibble per piece, set at once), and the map is
// read back in order. `scale` is 1 for steps, 2 for jumps. The moves are
// written after entry `base`; returns their number.
template <int16_t Side>
inline int16_t list_from_sources(const CellBits source[4], int scale, int base) {
    const Occupancy& o = occupancy;
    Square from[PIECE_LIST_SIZE];
    int e = base;
    const CellBits all = source[0] | source[1] | source[2] | source[3];
    if (SideTraits<Side>::count() <= 16) {
        e = write_keyed_moves<Side>(key_word_of(source, all, from), 0, from, scale, e);
    } else {
        constexpr int KEY_WORDS = (PIECE_LIST_SIZE * 4 + 63) / 64;
        uint64_t keys[KEY_WORDS] = {};
        for (CellBits b = all; b != 0; b &= b - 1) {
            const int bit = std::countr_zero(b);
            const Square sq = o.bit_cell[bit];
            const int i = o.index_at[sq];
            keys[i >> 4] |= direction_nibble<true>(source, bit) << ((i & 15) * 4);
            from[i] = sq;
        }
        for (int w = 0; w < KEY_WORDS; ++w)
            e = write_keyed_moves<Side>(keys[w], w * 16, from, scale, e);
    }
    return static_cast<int16_t>(e - base);
}

// The plain moves of every piece, when no piece has a capture.
template <int16_t Side>
inline void generate_side_steps() {
    CellBits source[4];
    step_sources<Side>(source);
    moves.move_count = list_from_sources<Side>(source, 1, moves.ply_base);
}

// The list of a single capture, when `source` holds exactly one, written
// after `base` as list_from_sources would write it; 0 when it holds more.
// Half the capture lists have one capture, and this needs no key map.
// With one piece in `all`, every mask is either 0 or `all`, so their sum
// is `all` exactly when one direction holds it (the sum of at most four
// masks below bit 61 cannot overflow).
template <int16_t Side>
inline int list_single_capture(const CellBits source[4], int base) {
    const CellBits all = source[0] | source[1] | source[2] | source[3];
    if ((all & (all - 1)) != 0 || source[0] + source[1] + source[2] + source[3] != all) return 0;
    const int direction = (source[1] != 0) + 2 * (source[2] != 0) + 3 * (source[3] != 0);
    MoveList& m = moves;
    const Square from = occupancy.bit_cell[std::countr_zero(all)];
    const int e = base + 1;
    m.move_from[e] = from;
    m.move_step[e] = static_cast<int16_t>(2 * SideTraits<Side>::directions()[direction]);
    m.move_score[e] = 0;
    m.move_piece[e] = occupancy.index_at[from];
    return 1;
}

// Every capture of every piece, in list and direction order, written after
// `base`; returns their number.
template <int16_t Side>
inline int list_captures_at(const CellBits source[4], int base) {
    const int single = list_single_capture<Side>(source, base);
    return single != 0 ? single : list_from_sources<Side>(source, 2, base);
}

// The same at the ply base, as the list of the current ply.
template <int16_t Side>
inline void list_side_captures(const CellBits source[4]) {
    moves.move_count = static_cast<int16_t>(list_captures_at<Side>(source, moves.ply_base));
    moves.capture_found = 1;
}

// The occupancy bits say first whether there is a capture, so the list is
// built in one pass of one kind: the same list as trying each direction
// and dropping the plain moves at the first capture.
template <int16_t Side>
inline void generate_side_moves() {
    CellBits source[4];
    if (capture_sources<Side>(source) != 0) {
        list_side_captures<Side>(source);
    } else if (moves.capture_found) {
        moves.move_count = 0;
    } else {
        generate_side_steps<Side>();
    }
}

// The plain moves of a side of at most 16 pieces as a key map, not yet
// written to the list: bit 4 i + j for piece i stepping in direction j, and
// the cell of each moving piece in from[i]. The search writes the list only
// when it needs one.
struct StepKeys {
    uint64_t keys = 0;
    Square from[16];
};

// generate_side_moves (expecting capture_found = 0), except that the plain
// moves of a side of at most 16 pieces are left in `k` instead of being
// written to the list: true when so. move_count and capture_found are set
// either way.
template <int16_t Side>
inline bool generate_side_moves_keyed(StepKeys& k) {
    CellBits source[4];
    if (capture_sources<Side>(source) != 0) {
        list_side_captures<Side>(source);
        return false;
    }
    step_sources<Side>(source);
    if (SideTraits<Side>::count() > 16) {
        moves.move_count = list_from_sources<Side>(source, 1, moves.ply_base);
        return false;
    }
    const CellBits all = source[0] | source[1] | source[2] | source[3];
    k.keys = key_word_of(source, all, k.from);
    moves.move_count = static_cast<int16_t>(count_bits(k.keys));
    return true;
}

// Writes the moves left in `k` at the ply base, as generate_side_moves would.
template <int16_t Side>
inline void write_step_keys(const StepKeys& k) {
    write_keyed_moves<Side>(k.keys, 0, k.from, 1, moves.ply_base);
}

template <int16_t Side>
inline void generate_side_captures() {
    CellBits source[4];
    if (capture_sources<Side>(source) != 0) {
        list_side_captures<Side>(source);
    } else {
        moves.capture_found = 1;
        moves.move_count = 0;
    }
}

template <int16_t Side>
inline void generate_side_piece_moves(int sq) {
    MoveList& m = moves;
    int16_t found = m.capture_found;
    int write = m.ply_base + m.move_count;
    write = piece_moves<Side>(sq, m.current_piece_index, write, found);
    m.capture_found = found;
    m.move_count = static_cast<int16_t>(write - m.ply_base);
}

}  // namespace rules
