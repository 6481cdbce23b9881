// The leaf score itself, inline for the search's move loop; evaluate() is
// the same score as an ordinary call.
#pragma once

#include "engine/eval_noise.h"
#include "engine/evaluation.h"
#include "engine/params.h"
#include "engine/search.h"
#include "rules/make_step.h"

namespace engine {

namespace leaf {

// Corner cells may lie on the border; they are only compared with codes.
inline bool holds(const int16_t* cells, rules::Square s, int16_t code) {
    return cells[s] == code;
}

// Step 3: the two double corners while kings are about.
inline int32_t double_corners(const int16_t* cells, int32_t s) {
    const rules::CornerCells& c = rules::board.corners;
    if (s > 200) {
        if (cells[c.bottom_double_back] + cells[c.bottom_double_edge] == 3) s -= 210;
        if (cells[c.top_double_back] + cells[c.top_double_edge] == 3) s -= 210;
    }
    if (s < -200) {
        if ((cells[c.bottom_double_back] ^ cells[c.bottom_double_edge]) == 5) s += 210;
        if ((cells[c.top_double_back] ^ cells[c.top_double_edge]) == 5) s += 210;
    }
    return s;
}

// Step 4: men kept on the back rows, mirrored for the two sides.
inline int32_t back_rows(const int16_t* cells) {
    using rules::BLACK_MAN;
    using rules::WHITE_MAN;
    const rules::CornerCells& c = rules::board.corners;
    int32_t d = 0;
    if (holds(cells, c.bottom_right.back, BLACK_MAN)) {
        if (holds(cells, c.bottom_right.edge, WHITE_MAN)) d -= 200;
        if (holds(cells, c.bottom_left.back, BLACK_MAN)) d -= 160;
        if (holds(cells, c.bottom_right.back2, BLACK_MAN) &&
            holds(cells, c.bottom_right.front, BLACK_MAN))
            d -= 120;
    }
    if (holds(cells, c.bottom_left.back, BLACK_MAN)) {
        if (holds(cells, c.bottom_left.back2, BLACK_MAN) &&
            holds(cells, c.bottom_left.front, BLACK_MAN))
            d -= 120;
        if (holds(cells, c.bottom_left.edge, WHITE_MAN)) d -= 120;
    }
    if (holds(cells, c.top_left.back, WHITE_MAN)) {
        if (holds(cells, c.top_left.edge, BLACK_MAN)) d += 200;
        if (holds(cells, c.top_right.back, WHITE_MAN)) d += 160;
        if (holds(cells, c.top_left.back2, WHITE_MAN) && holds(cells, c.top_left.front, WHITE_MAN))
            d += 120;
    }
    if (holds(cells, c.top_right.back, WHITE_MAN)) {
        if (holds(cells, c.top_right.back2, WHITE_MAN) &&
            holds(cells, c.top_right.front, WHITE_MAN))
            d += 120;
        if (holds(cells, c.top_right.edge, BLACK_MAN)) d += 120;
    }
    return d;
}

}  // namespace leaf

[[gnu::always_inline]] inline int16_t evaluate_leaf() {
    using namespace leaf;
    EvalState& e = eval_state;
    const MaterialTables& t = material_tables;
    const int16_t* count = rules::material.piece_count;
    const int16_t* cells = rules::board.cells;
    // Step 1.
    const uint32_t nodes = ++e.node_count;
    // Step 2.
    const int white = count[4] + count[5];
    const int black = count[2] + count[3];
    int32_t s = t.material[white] - t.material[black] + t.king_bonus[count[5]] -
                t.king_bonus[count[3]] + e.positional_score;
    // Step 3.
    const bool kings = (count[3] | count[5]) != 0;
    if (kings) s = double_corners(cells, s);
    // Step 4.
    s += back_rows(cells);
    // Step 5.
    if (rules::variant.rule_mode == rules::Kamikazi) {
        s = -s;
        if (white == 1) s -= 3000;
        if (black == 1) s += 3000;
    }
    // Step 6. Kings on both sides make the game drawish.
    if (count[3] != 0 && count[5] != 0) s -= s >> 2;
    // Step 7.
    if (params.noise_level != 0) s += eval_noise.offsets[nodes & (EVAL_NOISE_SIZE - 1)];
    // Step 8.
    const uint16_t ply = static_cast<uint16_t>(search_state.ply);
    if (ply > e.max_ply_reached) e.max_ply_reached = ply;
    // Step 9.
    return saturate_score(s);
}

}  // namespace engine
