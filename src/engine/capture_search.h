// The search beyond the horizon, where every node is a capture: the capture
// sequences played on the occupancy bits, the piece counts and the
// positional score alone. The cells and piece lists stay as they were at
// the horizon, the shared move list is written only where the node would
// write it, and each node keeps its window and saved values in locals, so
// a capture costs a few word operations instead of a full make and unmake.
// The nodes do what the full node does there, in the same order: the same
// lists, killers, best lines, terminal scores and leaf scores.
#pragma once

#include <bit>
#include <cassert>

#include "engine/evaluate_leaf.h"
#include "engine/move_order.h"
#include "engine/params.h"
#include "engine/search.h"
#include "engine/search_hooks.h"
#include "rules/make_step_side.h"
#include "rules/movegen_side.h"
#include "rules/positional_score.h"

namespace engine {

inline int16_t win_for(int16_t side, int ply) {
    // The side to move is the one that wins (White: positive).
    return static_cast<int16_t>(side == rules::WHITE ? WIN_SCORE - ply : ply - WIN_SCORE);
}

inline int16_t kamikazi_sign(int16_t score) {
    return rules::variant.rule_mode == rules::Kamikazi ? static_cast<int16_t>(-score) : score;
}

// The outcomes a node is decided by on entry, before its moves are
// searched: the side to move takes the opponent's last piece
// (`takes_last`), or a King-Race game has a king on the board. True with
// `score` set when the node is decided.
inline bool decided_on_entry(bool takes_last, int16_t side, int ply, int16_t& score) {
    if (takes_last) {
        score = kamikazi_sign(win_for(side, ply));
        return true;
    }
    if (rules::variant.rule_mode != rules::KingRace) return false;
    const int16_t* count = rules::material.piece_count;
    if (count[rules::WHITE_KING] != 0) {
        score = static_cast<int16_t>(WIN_SCORE - ply);
        return true;
    }
    if (count[rules::BLACK_KING] != 0) {
        score = static_cast<int16_t>(ply - WIN_SCORE);
        return true;
    }
    return false;
}

// The window asserts. Scores and window bounds never leave the full window.
// Below the cut floor, a node entered with an open window (alpha below
// beta) keeps it open, since a score that would close it is a cutoff. The
// root and a pre-search node cut nothing, and the root's window may even be
// given inverted (a negative window size), so neither is held to it.
inline bool inside_full_window(int score) {
    return score >= -FULL_WINDOW && score <= FULL_WINDOW;
}

inline bool window_stays_open(int ply, int cut_floor, bool entered_open, int alpha, int beta) {
    return ply <= cut_floor || !entered_open || alpha < beta;
}

// The occupancy words a step may change, kept to put back.
struct SavedBits {
    rules::CellBits black, white, kings;
    SavedBits()
        : black(rules::occupancy.black),
          white(rules::occupancy.white),
          kings(rules::occupancy.kings) {}
    void restore() const {
        rules::occupancy.black = black;
        rules::occupancy.white = white;
        rules::occupancy.kings = kings;
    }
};

namespace capture_search {

// A move made on the bits, with what its child needs to look on and what
// puts the piece indices back.
struct BitsMove {
    rules::Square from, to, over;  // over: the jumped cell, for a capture
    int16_t piece;                 // the mover's list index
    int16_t captured_index;        // the jumped piece's list index
};

// The capture of list entry e, made on the bits, the counts and the
// positional score, the codes read from the bits as the cells would give
// them. Returns 1 when the man was crowned.
template <int16_t Side>
inline int16_t make_capture_bits(int e, BitsMove& mv) {
    using namespace rules;
    constexpr int16_t Enemy = other_side(Side);
    const MoveList& m = moves;
    Occupancy& o = occupancy;
    mv.from = m.move_from[e];
    const int16_t st = m.move_step[e];
    mv.to = static_cast<Square>(mv.from + st);
    mv.over = static_cast<Square>(mv.from + st / 2);
    mv.piece = m.move_piece[e];
    const CellBits from_bit = o.cell_bit[mv.from];
    const CellBits over_bit = o.cell_bit[mv.over];
    // The jumper stands on its cell, an enemy on the jumped one, the landing is empty.
    assert((own_bits<Side>() & from_bit) != 0 && (own_bits<Enemy>() & over_bit) != 0);
    assert(((o.black | o.white) & o.cell_bit[mv.to]) == 0 && o.cell_bit[mv.to] != 0);
    int16_t c = static_cast<int16_t>(SideTraits<Side>::man | ((o.kings & from_bit) != 0));
    const int16_t x = static_cast<int16_t>(SideTraits<Enemy>::man | ((o.kings & over_bit) != 0));
    positional_move(c, mv.from, mv.to);
    const int16_t crowned = crown_if_due<Side>(c, mv.to);
    move_bits<Side>(mv.from, mv.to, c);
    lift_captured_code<Side>(mv.over, x);
    mv.captured_index = o.index_at[mv.over];
    return crowned;
}

// The further jumps of the piece on `to` (its list index `piece`), in
// direction order, after `base`: the list make writes for a jump that goes on.
template <int16_t Side>
inline int list_continuation(const rules::CellBits captures[4], rules::Square to, int16_t piece,
                             int base) {
    rules::MoveList& m = rules::moves;
    const int16_t* dirs = rules::SideTraits<Side>::directions();
    const rules::CellBits bit = rules::occupancy.cell_bit[to];
    int e = base;
    for (int j = 0; j < 4; ++j) {
        m.move_from[e + 1] = to;
        m.move_step[e + 1] = static_cast<int16_t>(2 * dirs[j]);
        m.move_score[e + 1] = 0;
        m.move_piece[e + 1] = piece;
        e += (captures[j] & bit) != 0;
    }
    return e - base;
}

template <int16_t Side>
int16_t capture_node(SearchContext& c, int ply, int base, int n, int16_t alpha, int16_t beta);

// The score of the child at ply + 1 of a move of Side made on the bits,
// the child beyond the horizon: the same piece jumping on (a capture that
// did not crown), the opponent's captures, or a leaf. Its list goes after
// `child_base`. The piece indices of the cells follow the move while the
// child is searched, as make and unmake keep them. `leaf` tells whether the
// child was a leaf: its best line is then empty, which the parent writes
// itself (update_best_line_after_leaf) instead of clearing the child's row
// here and copying it.
template <int16_t Side, bool Capture>
[[gnu::always_inline]] inline int16_t child_score(SearchContext& c, int ply, int child_base,
                                                  const BitsMove& mv, int16_t crowned,
                                                  int16_t alpha, int16_t beta, bool& leaf) {
    SearchState& s = c.search;
    constexpr int16_t Enemy = rules::other_side(Side);
    rules::Occupancy& o = rules::occupancy;
    rules::CellBits captures[4];
    int16_t score;
    s.ply = static_cast<int16_t>(ply + 1);
    if (Capture && crowned == 0 &&
        (rules::capture_sources<Side>(captures) & o.cell_bit[mv.to]) != 0) {
        o.index_at[mv.to] = mv.piece;
        const int n = list_continuation<Side>(captures, mv.to, mv.piece, child_base);
        score = capture_node<Side>(c, ply + 1, child_base, n, alpha, beta);
        o.index_at[mv.from] = mv.piece;
        o.index_at[mv.over] = mv.captured_index;
    } else if (rules::capture_sources<Enemy>(captures) != 0) {
        o.index_at[mv.to] = mv.piece;
        const int n = rules::list_captures_at<Enemy>(captures, child_base);
        score = capture_node<Enemy>(c, ply + 1, child_base, n, alpha, beta);
        o.index_at[mv.from] = mv.piece;
        if (Capture) o.index_at[mv.over] = mv.captured_index;
    } else {
        leaf = true;
        score = evaluate_leaf(c);
    }
    s.ply = static_cast<int16_t>(ply);
    return score;
}

// The node at `ply` whose n captures are listed after `base`, searched with
// the window (alpha, beta); returns its score. What node does for it, in
// the same order, without the steps whose outcome is known there: no table,
// clock, endgame rule, pre-search or first-move bonus applies beyond the
// horizon, and the depth charged is never read again.
template <int16_t Side>
int16_t capture_node(SearchContext& c, const int ply, const int base, const int n, int16_t alpha,
                     int16_t beta) {
    SearchState& s = c.search;
    constexpr bool black = Side == rules::BLACK;
    const int16_t* count = rules::material.piece_count;
    if (ply <= s.line_length) s.best_line[ply][ply] = 0;
    // The side to move takes the opponent's last piece.
    const bool takes_last = (black ? count[4] + count[5] : count[2] + count[3]) == 1;
    int16_t decided;
    if (decided_on_entry(takes_last, Side, ply, decided)) return decided;
    PlyFrame& f = s.frames[ply];
    if (c.params.killer_on != 0 && n > 2 && f.best_from != 0) {
        const int i = find_listed_move(base, n, f.best_from, f.best_step);
        if (i > base + 1) swap_moves(rules::moves, base + 1, i);
    }
    const uint64_t counts = rules::packed_counts();
    const int32_t positional = rules::positional.score;
    const int child_base = base + n;
    if (child_base > rules::MOVE_LIST_SIZE - 1 - rules::MAX_POSITION_MOVES)
        rules::report_move_list_full();
    f.best_from = 0;
    f.best_step = 0;
    int16_t best = black ? FULL_WINDOW : -FULL_WINDOW;
    assert(inside_full_window(alpha) && inside_full_window(beta));
    [[maybe_unused]] const bool entered_open = alpha < beta;
    for (int k = 1; k <= n; ++k) {
        s.current_move = static_cast<int16_t>(k);
        if (ply >= MAX_PLY) report_ply_overflow();
        const SavedBits saved;
        BitsMove mv;
        const int16_t crowned = make_capture_bits<Side>(base + k, mv);
        bool leaf = false;
        const int16_t score =
            child_score<Side, true>(c, ply, child_base, mv, crowned, alpha, beta, leaf);
        saved.restore();
        rules::write_packed_counts(counts);
        rules::positional.score = positional;
        if (black ? score < best : score > best) {
            const int16_t step = static_cast<int16_t>(mv.to - mv.from);
            if (!s.stopped) {
                best = score;
                f.best_from = mv.from;
                f.best_step = step;
                if (ply < s.line_length)
                    update_best_line(c, static_cast<int16_t>(ply), mv.from, step, leaf);
            }
            if (ply > s.cut_floor && (black ? score <= alpha : score >= beta)) return score;
        }
        if (black) {
            if (score < beta) beta = score;
        } else if (score > alpha) {
            alpha = score;
        }
        assert(inside_full_window(score));
        assert(window_stays_open(ply, s.cut_floor, entered_open, alpha, beta));
    }
    return best;
}

}  // namespace capture_search

}  // namespace engine
