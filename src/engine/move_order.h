// Move ordering and the best line, used by the move loop: the best-scored
// move brought forward, the killer put first, and each ply's line built from
// its child's. Inline, as they run at every node.
#pragma once

#include "engine/search.h"
#include "rules/movegen.h"

namespace engine {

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
    if (best == at) return;
    int16_t t;
    t = m.move_from[at], m.move_from[at] = m.move_from[best], m.move_from[best] = t;
    t = m.move_step[at], m.move_step[at] = m.move_step[best], m.move_step[best] = t;
    t = score[at], score[at] = score[best], score[best] = t;
    t = m.move_piece[at], m.move_piece[at] = m.move_piece[best], m.move_piece[best] = t;
}

// True when the killer was found and marked.
inline bool promote_killer() {
    rules::MoveList& m = rules::moves;
    const PlyFrame& f = search_state.frames[search_state.ply];
    const int base = m.ply_base;
    for (int i = base + 1; i <= base + m.move_count; ++i) {
        if (m.move_from[i] == f.best_from && m.move_step[i] == f.best_step) {
            m.move_score[i] = rules::board.side_to_move == rules::WHITE ? 10000 : -10000;
            return true;
        }
    }
    return false;
}

inline void update_best_line(int16_t p, int16_t from, int16_t step) {
    SearchState& s = search_state;
    uint16_t* row = s.best_line[p];
    const uint16_t* child = s.best_line[p + 1];
    row[p] = static_cast<uint16_t>(from + 256 * (from + step));
    int k = p + 1;
    while (k < s.line_length && child[k] != 0) {
        row[k] = child[k];
        ++k;
    }
    row[k] = 0;
}

}  // namespace engine
