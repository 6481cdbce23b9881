// Move ordering and the best line, used by the move loop: the best-scored
// move brought forward, the killer put first, and each ply's line built from
// its child's. Inline, as they run at every node.
#pragma once

#include "engine/search.h"
#include "rules/movegen.h"

namespace engine {

inline void pick_next_move(int16_t k) {
    rules::MoveList& m = rules::moves;
    const int base = m.ply_base;
    const int last = base + m.move_count;
    int best = base + k;
    if (best >= last) return;
    int16_t* score = m.move_score;
    if (rules::board.side_to_move == rules::BLACK) {
        for (int i = best + 1; i <= last; ++i) {
            if (score[i] < score[best]) best = i;
        }
    } else {
        for (int i = best + 1; i <= last; ++i) {
            if (score[i] > score[best]) best = i;
        }
    }
    const int at = base + k;
    if (best == at) return;
    int16_t t;
    t = m.move_from[at], m.move_from[at] = m.move_from[best], m.move_from[best] = t;
    t = m.move_step[at], m.move_step[at] = m.move_step[best], m.move_step[best] = t;
    t = score[at], score[at] = score[best], score[best] = t;
    t = m.move_piece[at], m.move_piece[at] = m.move_piece[best], m.move_piece[best] = t;
}

inline void promote_killer() {
    rules::MoveList& m = rules::moves;
    const PlyFrame& f = search_state.frames[search_state.ply];
    const int base = m.ply_base;
    for (int i = base + 1; i <= base + m.move_count; ++i) {
        if (m.move_from[i] == f.best_from && m.move_step[i] == f.best_step) {
            m.move_score[i] = rules::board.side_to_move == rules::WHITE ? 10000 : -10000;
            return;
        }
    }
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
