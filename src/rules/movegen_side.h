// The per-side move generators, as templates instantiated once for each
// side so the inner loops carry no side tests. Internal to the rules.
#pragma once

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

// The plain moves of every piece, when no piece has a capture.
template <int16_t Side>
inline void generate_side_steps() {
    using T = SideTraits<Side>;
    const int16_t* cells = board.cells;
    const int16_t* dirs = T::directions();
    const int16_t* list = T::squares();
    const int n = T::count();
    MoveList& m = moves;
    int write = m.ply_base;
    for (int i = 0; i < n; ++i) {
        const int sq = list[i];
        if (sq == 0) continue;
        const int nd = cells[sq] == T::man ? 2 : 4;
        for (int j = 0; j < nd; ++j) {
            const int d = dirs[j];
            if (cells[sq + d] != EMPTY) continue;
            ++write;
            m.move_from[write] = static_cast<int16_t>(sq);
            m.move_step[write] = static_cast<int16_t>(d);
            m.move_score[write] = 0;
            m.move_piece[write] = static_cast<int16_t>(i);
        }
    }
    m.move_count = static_cast<int16_t>(write - m.ply_base);
}

// Every capture of every piece, in list and direction order.
template <int16_t Side>
inline void list_side_captures() {
    using T = SideTraits<Side>;
    const int16_t* cells = board.cells;
    const int16_t* dirs = T::directions();
    const int16_t* list = T::squares();
    const int n = T::count();
    MoveList& m = moves;
    int write = m.ply_base;
    for (int i = 0; i < n; ++i) {
        const int sq = list[i];
        if (sq == 0) continue;
        const int nd = cells[sq] == T::man ? 2 : 4;
        for (int j = 0; j < nd; ++j) {
            const int d = dirs[j];
            if (!(cells[sq + d] & T::enemy_bit) || cells[sq + 2 * d] != EMPTY) continue;
            ++write;
            m.move_from[write] = static_cast<int16_t>(sq);
            m.move_step[write] = static_cast<int16_t>(2 * d);
            m.move_score[write] = 0;
            m.move_piece[write] = static_cast<int16_t>(i);
        }
    }
    m.capture_found = 1;
    m.move_count = static_cast<int16_t>(write - m.ply_base);
}

// The occupancy bits say first whether there is a capture, so the list is
// built in one pass of one kind: the same list as trying each direction
// and dropping the plain moves at the first capture.
template <int16_t Side>
inline void generate_side_moves() {
    if (moves.capture_found || capture_possible<Side>()) {
        list_side_captures<Side>();
    } else {
        generate_side_steps<Side>();
    }
}

template <int16_t Side>
inline void generate_side_captures() {
    if (capture_possible<Side>()) {
        list_side_captures<Side>();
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
