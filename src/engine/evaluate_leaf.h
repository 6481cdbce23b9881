// The leaf score itself, inline for the search's move loop; evaluate() is
// the same score as an ordinary call.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/eval_noise.h"
#include "engine/evaluation.h"
#include "engine/params.h"
#include "engine/search.h"
#include "engine/search_context.h"
#include "rules/make_step.h"
#include "rules/movegen_bits.h"
#include "rules/positional_score.h"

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

// The corner patterns read from the occupancy bits (CornerBits, in
// evaluation.h), for the search.

// Builds the context's back-row tables for the cells in its corner bits;
// in back_row_tables.cpp.
void prepare_back_row_tables(SearchContext& c);

// Sets the context's leaf plan from the rule mode, the back-row tables and
// the noise; in evaluation.cpp.
void prepare_search_leaf_plan(SearchContext& c);

// The cell bits of the corner cells, the back-row tables and the leaf's
// plan, set once per search after the occupancy bits are built.
inline void prepare_corner_bits(SearchContext& sc) {
    const rules::CornerCells& c = rules::board.corners;
    const uint64_t* bit = rules::occupancy.cell_bit;
    CornerBits& b = sc.corner_bits;
    b.br_back = bit[c.bottom_right.back], b.br_back2 = bit[c.bottom_right.back2];
    b.br_front = bit[c.bottom_right.front], b.br_edge = bit[c.bottom_right.edge];
    b.bl_back = bit[c.bottom_left.back], b.bl_back2 = bit[c.bottom_left.back2];
    b.bl_front = bit[c.bottom_left.front], b.bl_edge = bit[c.bottom_left.edge];
    b.tl_back = bit[c.top_left.back], b.tl_back2 = bit[c.top_left.back2];
    b.tl_front = bit[c.top_left.front], b.tl_edge = bit[c.top_left.edge];
    b.tr_back = bit[c.top_right.back], b.tr_back2 = bit[c.top_right.back2];
    b.tr_front = bit[c.top_right.front], b.tr_edge = bit[c.top_right.edge];
    b.top_double = bit[c.top_double_back] | bit[c.top_double_edge];
    b.bottom_double = bit[c.bottom_double_back] | bit[c.bottom_double_edge];
    prepare_back_row_tables(sc);
    prepare_search_leaf_plan(sc);
}

// The same for game_context.
inline void prepare_corner_bits() {
    prepare_corner_bits(game_context);
}

// 1 when the cell of `cell` is in `set` (a cell without a bit never is).
inline int32_t in(uint64_t set, uint64_t cell) {
    return (set & cell) != 0;
}

// One king of the side and one empty cell on the two cells of a double
// corner: what the code sum (Black) or xor (White) tells in the cell version.
inline int32_t king_beside_empty(uint64_t kings, uint64_t empty, uint64_t pair) {
    return in(kings, pair) & in(empty, pair);
}

inline int32_t double_corners_bits(const CornerBits& b, int32_t s) {
    const rules::Occupancy& o = rules::occupancy;
    const uint64_t empty = o.playable & ~(o.black | o.white);
    if (s > 200) {
        const uint64_t k = o.black & o.kings;
        s -= 210 * (king_beside_empty(k, empty, b.bottom_double) +
                    king_beside_empty(k, empty, b.top_double));
    }
    if (s < -200) {
        const uint64_t k = o.white & o.kings;
        s += 210 * (king_beside_empty(k, empty, b.bottom_double) +
                    king_beside_empty(k, empty, b.top_double));
    }
    return s;
}

// The bottom half of the back-row term (Black's home corners) from the men
// bits of both sides; negative, as it counts for Black.
inline int32_t bottom_rows_bits(const CornerBits& b, uint64_t bm, uint64_t wm) {
    int32_t d = 0;
    d -= in(bm, b.br_back) * (200 * in(wm, b.br_edge) + 160 * in(bm, b.bl_back) +
                              120 * (in(bm, b.br_back2) & in(bm, b.br_front)));
    d -= in(bm, b.bl_back) *
         (120 * (in(bm, b.bl_back2) & in(bm, b.bl_front)) + 120 * in(wm, b.bl_edge));
    return d;
}

// The top half (White's home corners), positive.
inline int32_t top_rows_bits(const CornerBits& b, uint64_t bm, uint64_t wm) {
    int32_t d = 0;
    d += in(wm, b.tl_back) * (200 * in(bm, b.tl_edge) + 160 * in(wm, b.tr_back) +
                              120 * (in(wm, b.tl_back2) & in(wm, b.tl_front)));
    d += in(wm, b.tr_back) *
         (120 * (in(wm, b.tr_back2) & in(wm, b.tr_front)) + 120 * in(bm, b.tr_edge));
    return d;
}

// The back-row term as tables (BackRowTables, in evaluation.h).

// The men bits of the half's cells in one word.
inline uint64_t back_row_fold(const BackRowTable& t, uint64_t bm, uint64_t wm) {
    return (bm & t.black_cells) | std::rotl(wm & t.white_cells, BACK_ROW_FOLD);
}

// The index of the men bits into one half's table.
inline uint32_t back_row_index(const BackRowTable& t, uint64_t bm, uint64_t wm) {
    return static_cast<uint32_t>((back_row_fold(t, bm, wm) * t.magic) >>
                                 (64 - BACK_ROW_INDEX_BITS));
}

// The back-row term of the current occupancy bits from the tables, which
// must be ready.
inline int32_t back_rows_from_tables(const BackRowTables& t) {
    const rules::Occupancy& o = rules::occupancy;
    const uint64_t bm = o.black & ~o.kings;
    const uint64_t wm = o.white & ~o.kings;
    return t.bottom.score[back_row_index(t.bottom, bm, wm)] +
           t.top.score[back_row_index(t.top, bm, wm)];
}

// The back-row term of the current occupancy bits.
inline int32_t back_rows_bits(const SearchContext& c) {
    if (!c.back_row_tables.ready) [[unlikely]] {
        const rules::Occupancy& o = rules::occupancy;
        const uint64_t bm = o.black & ~o.kings;
        const uint64_t wm = o.white & ~o.kings;
        return bottom_rows_bits(c.corner_bits, bm, wm) + top_rows_bits(c.corner_bits, bm, wm);
    }
    return back_rows_from_tables(c.back_row_tables);
}

// The same in game_context.
inline int32_t back_rows_bits() {
    return back_rows_bits(game_context);
}

// The search's full leaf score (leaf_score<true> below) as an ordinary
// call, for the leaves search_leaf_plan sends there; in evaluation.cpp.
int16_t general_search_leaf(SearchContext& c);

// A side's material and king bonus from its man and king counts.
inline int32_t side_value(const MaterialTables& t, int16_t men, uint32_t kings) {
    return t.side_value[kings][static_cast<uint16_t>(men)];
}

// Steps 3 to 6 of the leaf score while kings are about: the double corners,
// the back rows and, with kings on both sides, the drawish scaling.
inline int32_t with_kings(const CornerBits& b, int32_t s, int32_t back, uint32_t black_kings,
                          uint32_t white_kings) {
    s = double_corners_bits(b, s) + back;
    if (black_kings != 0 && white_kings != 0) s -= s >> 2;
    return s;
}

}  // namespace leaf

// FromBits: the corner patterns from the occupancy bits (the search, which
// keeps them up to date) or from the cells (any other caller).
template <bool FromBits>
[[gnu::always_inline]] inline int16_t leaf_score(SearchContext& c) {
    using namespace leaf;
    EvalState& e = c.eval;
    const MaterialTables& t = c.material_tables;
    const int16_t* count = rules::material.piece_count;
    const int16_t* cells = rules::board.cells;
    // Step 1.
    const uint32_t nodes = ++e.node_count;
    // Step 2. The counts are never negative; read unsigned, they index the
    // tables without a sign extension each.
    const uint32_t black_kings = static_cast<uint16_t>(count[3]);
    const uint32_t white_kings = static_cast<uint16_t>(count[5]);
    const uint32_t white = static_cast<uint16_t>(count[4]) + white_kings;
    const uint32_t black = static_cast<uint16_t>(count[2]) + black_kings;
    int32_t s = t.material[white] - t.material[black] + t.king_bonus[white_kings] -
                t.king_bonus[black_kings] + static_cast<int16_t>(rules::positional.score);
    // Step 3.
    const bool kings = (black_kings | white_kings) != 0;
    if (kings) s = FromBits ? double_corners_bits(c.corner_bits, s) : double_corners(cells, s);
    // Step 4.
    s += FromBits ? back_rows_bits(c) : back_rows(cells);
    // Step 5.
    if (rules::variant.rule_mode == rules::Kamikazi) {
        s = -s;
        if (white == 1) s -= 3000;
        if (black == 1) s += 3000;
    }
    // Step 6. Kings on both sides make the game drawish.
    if (black_kings != 0 && white_kings != 0) s -= s >> 2;
    // Step 7.
    if (c.params.noise_level != 0) s += eval_noise.offsets[nodes & (EVAL_NOISE_SIZE - 1)];
    // Step 8.
    const uint16_t ply = static_cast<uint16_t>(c.search.ply);
    if (ply > e.max_ply_reached) e.max_ply_reached = ply;
    // Step 9.
    return saturate_score(s);
}

// The search's leaf score: the occupancy bits, corner_bits and
// search_leaf_plan must be set. leaf_score<true> for a Normal or King-Race
// game with the back-row tables built: no Kamikazi step, the tables read
// without a test, material from side_value and the noise added from the
// plan's copy.
[[gnu::always_inline]] inline int16_t evaluate_leaf(SearchContext& c) {
    using namespace leaf;
    const SearchLeafPlan& plan = c.leaf_plan;
    if (plan.general) [[unlikely]]
        return general_search_leaf(c);
    EvalState& e = c.eval;
    const int16_t* count = rules::material.piece_count;
    const uint32_t nodes = ++e.node_count;
    const uint32_t black_kings = static_cast<uint16_t>(count[3]);
    const uint32_t white_kings = static_cast<uint16_t>(count[5]);
    const MaterialTables& t = c.material_tables;
    int32_t s = side_value(t, count[4], white_kings) - side_value(t, count[2], black_kings) +
                static_cast<int16_t>(rules::positional.score);
    const int32_t back = back_rows_from_tables(c.back_row_tables);
    if ((black_kings | white_kings) != 0)
        s = with_kings(c.corner_bits, s, back, black_kings, white_kings);
    else
        s += back;
    s += plan.noise[nodes & (EVAL_NOISE_SIZE - 1)];
    const uint16_t ply = static_cast<uint16_t>(c.search.ply);
    if (ply > e.max_ply_reached) e.max_ply_reached = ply;
    return saturate_score(s);
}

}  // namespace engine
