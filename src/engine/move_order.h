// Move ordering and the best line, used by the move loop: the best-scored
// move brought forward, the killer put first, and each ply's line built from
// its child's. Inline, as they run at every node.
#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstring>

#include "engine/search.h"
#include "engine/search_context.h"
#include "rules/movegen.h"

namespace engine {

// Swaps list entries a and b, every field.
inline void swap_moves(rules::MoveList& m, int a, int b) {
    int16_t t;
    t = m.move_from[a], m.move_from[a] = m.move_from[b], m.move_from[b] = t;
    t = m.move_step[a], m.move_step[a] = m.move_step[b], m.move_step[b] = t;
    t = m.move_score[a], m.move_score[a] = m.move_score[b], m.move_score[b] = t;
    t = m.move_piece[a], m.move_piece[a] = m.move_piece[b], m.move_piece[b] = t;
}

// Brings the best-scored of the moves k..move_count to k: lowest for Black,
// highest for White, the earliest on ties.
template <int16_t Side>
inline void pick_next_move_for(int16_t k) {
    rules::MoveList& m = rules::moves;
    const int base = m.ply_base;
    const int last = base + m.move_count;
    const int at = base + k;
    if (at >= last) return;
    int16_t* score = m.move_score;
    int best = at;
    int16_t top = score[at];
    for (int i = at + 1; i <= last; ++i) {
        if (Side == rules::BLACK ? score[i] < top : score[i] > top) {
            best = i;
            top = score[i];
        }
    }
    if (best != at) swap_moves(m, at, best);
}

// The entry of the move (from, step) among the n entries after `base`, or
// 0 when it is not there. The list is searched eight entries at a time,
// comparing both fields of each entry at once; the last group may read past
// the list's end, inside the arrays, and those entries are masked off.
inline int find_listed_move(int base, int n, int16_t from, int16_t step) {
    const rules::MoveList& m = rules::moves;
    const int first = base + 1;
    const __m128i from8 = _mm_set1_epi16(from);
    const __m128i step8 = _mm_set1_epi16(step);
    for (int g = 0; g < n; g += 8) {
        const __m128i fr =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m.move_from[first + g]));
        const __m128i st =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m.move_step[first + g]));
        const __m128i hit = _mm_and_si128(_mm_cmpeq_epi16(fr, from8), _mm_cmpeq_epi16(st, step8));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (n - g < 8) mask &= (1u << (2 * (n - g))) - 1;
        if (mask != 0) return first + g + std::countr_zero(mask) / 2;
    }
    return 0;
}

// Marks entry i of the current list, the killer, with the top score for
// `side` and brings it to the front, as picking the best-scored move first
// would: every other move still has score 0, so the pick is the killer.
inline void mark_killer_first(int i, int16_t side) {
    rules::MoveList& m = rules::moves;
    m.move_score[i] = side == rules::WHITE ? 10000 : -10000;
    if (i != m.ply_base + 1) swap_moves(m, m.ply_base + 1, i);
}

// The killer of the current ply marked and brought to the front of the
// list; true when it was found there.
inline bool promote_killer(const SearchContext& c) {
    const rules::MoveList& m = rules::moves;
    const PlyFrame& f = c.search.frames[c.search.ply];
    const int i = find_listed_move(m.ply_base, m.move_count, f.best_from, f.best_step);
    if (i == 0) return false;
    mark_killer_first(i, rules::board.side_to_move);
    return true;
}

// Row p takes the child's row whole (one fixed-size copy instead of a loop
// to its end) and then its own move at column p. Readers stop at the first
// 0 or at line_length, and nothing reads a row left of its own column, so
// what lies beyond the end of the line does not matter.
inline void update_best_line(SearchContext& c, int16_t p, int16_t from, int16_t step) {
    SearchState& s = c.search;
    uint16_t* row = s.best_line[p];
    std::memcpy(row, s.best_line[p + 1], sizeof s.best_line[p]);
    row[p] = static_cast<uint16_t>(from + 256 * (from + step));
}

// The same after a child that was a leaf, whose line is empty: the move
// and the end of the line, without the copy (p + 1 is at most 15, inside
// the row). The leaf's own row is never written, as only this reads it.
inline void update_best_line_after_leaf(SearchContext& c, int16_t p, int16_t from, int16_t step) {
    uint16_t* row = c.search.best_line[p];
    row[p] = static_cast<uint16_t>(from + 256 * (from + step));
    row[p + 1] = 0;
}

// update_best_line or, after a leaf, update_best_line_after_leaf.
inline void update_best_line(SearchContext& c, int16_t p, int16_t from, int16_t step,
                             bool after_leaf) {
    if (after_leaf) {
        update_best_line_after_leaf(c, p, from, step);
    } else {
        update_best_line(c, p, from, step);
    }
}

}  // namespace engine
