// The per-side make and unmake of one step, as inline templates so the
// search and perft run them without a call or a side test. Internal to the rules.
#pragma once

#include <bit>
#include <cstring>

#include "rules/agreement.h"
#include "rules/faults.h"
#include "rules/make_step.h"
#include "rules/movegen_bits.h"
#include "rules/movegen_side.h"
#include "rules/positional_score.h"

namespace rules {

// The jumped piece on `sq`, of code `x`, taken off the counts, the
// occupancy bits and the positional score. Its cell and its entry in the
// opponent's list are left as they are.
template <int16_t Side>
inline void lift_captured_code(Square sq, int16_t x) {
    --material.piece_count[x];
    const CellBits gone = ~occupancy.cell_bit[sq];
    own_bits<other_side(Side)>() &= gone;
    occupancy.kings &= gone;
    positional_capture(x, sq);
}

// The same with the code read from the cell; returns it.
template <int16_t Side>
inline int16_t lift_captured(Square sq) {
    const int16_t x = board.cells[sq];
    lift_captured_code<Side>(sq, x);
    return x;
}

// Step 7 of make_step: removes the jumped piece from the board, the counts
// and the opponent's list.
template <int16_t Side>
inline void take_captured(Square sq, StepUndo& u) {
    using Enemy = SideTraits<other_side(Side)>;
    const int16_t x = lift_captured<Side>(sq);
    board.cells[sq] = EMPTY;
    // The index kept for the cell, checked against the list; a list that
    // disagrees gets the full search and its report.
    int16_t index = occupancy.index_at[sq];
    if (Enemy::squares()[index] != sq) {
        if (Side == BLACK) faults.lookup_origin = 0;  // the captured piece is White
        index = find_piece_index(sq, x);
    }
    if (index >= 0) Enemy::squares()[index] = 0;
    u.captured_code = x;
    u.captured_index = index;
}

// Step 5 of make_step: a man arriving on a crown row becomes a king.
// Returns 1 when it was crowned.
template <int16_t Side>
inline int16_t crown_if_due(int16_t& c, Square to) {
    if (c != SideTraits<Side>::man || board.crown_row[to] != 1) return 0;
    --material.piece_count[c];
    c = static_cast<int16_t>(c | 1);
    ++material.piece_count[c];
    return 1;
}

// The occupancy bits follow a piece from `from` to `to`, where it stands
// as `code`.
template <int16_t Side>
inline void move_bits(Square from, Square to, int16_t code) {
    Occupancy& o = occupancy;
    const CellBits f = o.cell_bit[from];
    const CellBits t = o.cell_bit[to];
    own_bits<Side>() ^= f | t;
    o.kings = (o.kings & ~f) | ((code & 1) ? t : 0);
}

// Step 9 of make_step: lists the further captures of the piece that has
// just jumped to `to` at the new ply base; true when there are any. The
// list is the one generate_piece_moves makes (its captures, or else its
// plain moves), written without a branch per direction: each candidate is
// written behind the list and kept when it is a move.
template <int16_t Side>
inline bool lists_continuation(Square to, int16_t index) {
    using T = SideTraits<Side>;
    MoveList& m = moves;
    const int16_t* dirs = T::directions();
    const int base = m.ply_base;
    int e = base;
    m.current_piece_index = index;
    CellBits source[4];
    const bool jumps = can_jump_from<Side>(to, source);
    const CellBits bit = occupancy.cell_bit[to];
    const int n = jumps ? 4 : board.cells[to] == T::man ? 2 : 4;
    for (int j = 0; j < n; ++j) {
        const int d = dirs[j];
        m.move_from[e + 1] = to;
        m.move_step[e + 1] = static_cast<int16_t>(jumps ? 2 * d : d);
        m.move_score[e + 1] = 0;
        m.move_piece[e + 1] = index;
        e += jumps ? (source[j] & bit) != 0 : board.cells[to + d] == EMPTY;
    }
    m.capture_found = jumps ? 1 : 0;
    m.move_count = static_cast<int16_t>(e - base);
    return jumps;
}

// Capture is the list's capture_found, fixed for the whole list, so a move
// loop can take the test out of its body.
template <int16_t Side, bool Capture>
inline void make_side_step_of(int16_t k, StepUndo& u) {
    using T = SideTraits<Side>;
    const AgreementCheck check;
    MoveList& m = moves;
    int16_t* cells = board.cells;
    // Step 1.
    const int e = m.ply_base + k;
    const Square from = m.move_from[e];
    const int16_t st = m.move_step[e];
    const int16_t i = m.move_piece[e];
    int16_t c = cells[from];
    u.moved_code = c;
    u.move_index = static_cast<int16_t>(e);
    // Step 2.
    cells[from] = EMPTY;
    const Square to = static_cast<Square>(from + st);
    // Steps 3 and 4. The list must agree with the board before it moves.
    int16_t* list = T::squares();
    if (list[i] != from) report_scan_failed(k);
    list[i] = to;
    occupancy.index_at[to] = i;
    positional_move(c, from, to);
    // Steps 5 and 6. Crowning, then the piece lands.
    const int16_t crowned = crown_if_due<Side>(c, to);
    cells[to] = c;
    move_bits<Side>(from, to, c);
    step_result.crowned_count = crowned;
    // Step 7. The capture.
    constexpr bool capture = Capture;
    if (capture) {
        take_captured<Side>(static_cast<Square>(from + st / 2), u);
    } else {
        u.captured_code = 0;
        u.captured_index = -1;
    }
    // Step 8. The next ply's list starts behind this one.
    m.ply_base = static_cast<int16_t>(m.ply_base + m.move_count);
    if (m.ply_base > MOVE_LIST_SIZE - 1 - MAX_POSITION_MOVES) report_move_list_full();
    // Step 9. A capture that did not crown may continue with the same piece.
    step_result.continue_jump = 0;
    if (capture && !crowned && lists_continuation<Side>(to, i)) {
        step_result.continue_jump = 1;
        check.verify();
        return;
    }
    board.side_to_move = other_side(Side);
    check.verify();
}

template <int16_t Side>
inline void make_side_step(int16_t k, StepUndo& u) {
    if (moves.capture_found) {
        make_side_step_of<Side, true>(k, u);
    } else {
        make_side_step_of<Side, false>(k, u);
    }
}

// Capture: the step was a capture (captured_code is not 0). Bits: the
// occupancy bits are put back here; a caller that kept them puts them back
// itself, which is cheaper.
// The move's cell, step and piece index are given by a caller that still
// holds them, which spares reading them back through the list.
template <int16_t Side, bool Capture, bool Bits = true>
inline void unmake_side_step_at(Square from, int16_t st, int16_t i, const StepUndo& u) {
    using T = SideTraits<Side>;
    using Enemy = SideTraits<other_side(Side)>;
    int16_t* cells = board.cells;
    // Steps 4 and 5.
    cells[from + st] = EMPTY;
    cells[from] = u.moved_code;
    if (Bits) move_bits<Side>(static_cast<Square>(from + st), from, u.moved_code);
    // Step 6. The code entries keep their build-time codes: make never
    // changes them, so unmake has nothing to put back there.
    T::squares()[i] = from;
    occupancy.index_at[from] = i;
    // Steps 5 and 7. The captured piece returns to its square and its entry.
    if (Capture) {
        const Square sq = static_cast<Square>(from + st / 2);
        cells[sq] = u.captured_code;
        if (Bits) {
            const CellBits back = occupancy.cell_bit[sq];
            own_bits<other_side(Side)>() |= back;
            if (u.captured_code & 1) occupancy.kings |= back;
        }
        if (u.captured_index >= 0) {
            Enemy::squares()[u.captured_index] = sq;
            occupancy.index_at[sq] = u.captured_index;
        }
    }
}

template <int16_t Side, bool Capture, bool Bits = true>
inline void unmake_side_step_of(const StepUndo& u) {
    const MoveList& m = moves;
    // Step 3.
    const int16_t k = u.move_index;
    unmake_side_step_at<Side, Capture, Bits>(m.move_from[k], m.move_step[k], m.move_piece[k], u);
}

template <int16_t Side>
inline void unmake_side_step(const StepUndo& u) {
    if (u.captured_code != 0) {
        unmake_side_step_of<Side, true>(u);
    } else {
        unmake_side_step_of<Side, false>(u);
    }
}

// The four piece counts in one word, in memory order. They are read one at
// a time: a capture or crowning has often just written one of them, and a
// wide read of all four would wait for that narrow write to reach the
// cache, where narrow reads take it from the store queue. The word is
// written whole, which serves a later wide read of it the same way.
inline uint64_t packed_counts() {
    const int16_t* count = material.piece_count;
    static_assert(std::endian::native == std::endian::little, "counts packed low first");
    return static_cast<uint16_t>(count[2]) |
           static_cast<uint64_t>(static_cast<uint16_t>(count[3])) << 16 |
           static_cast<uint64_t>(static_cast<uint16_t>(count[4])) << 32 |
           static_cast<uint64_t>(static_cast<uint16_t>(count[5])) << 48;
}

inline void write_packed_counts(uint64_t counts) {
    std::memcpy(&material.piece_count[2], &counts, sizeof counts);
}

inline void store_snapshot(PlySnapshot& s) {
    s.side_to_move = board.side_to_move;
    s.move_count = moves.move_count;
    s.capture_found = moves.capture_found;
    const uint64_t counts = packed_counts();
    std::memcpy(s.piece_count, &counts, sizeof counts);
}

// The piece counts of a snapshot put back.
inline void restore_counts(const PlySnapshot& s) {
    std::memcpy(&material.piece_count[2], s.piece_count, sizeof s.piece_count);
}

// Steps 1 and 2 of unmake_step: the node's saved values.
inline void restore_snapshot(const PlySnapshot& s) {
    board.side_to_move = s.side_to_move;
    moves.move_count = s.move_count;
    moves.capture_found = s.capture_found;
    restore_counts(s);
    moves.ply_base = static_cast<int16_t>(moves.ply_base - s.move_count);
}

}  // namespace rules
