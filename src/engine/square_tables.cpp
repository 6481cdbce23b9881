// The per-search square tables: men by distance to their own back row (or
// to the crown row late in the game), kings by closeness to the centre,
// with the edge, corner and neighbourhood adjustments.
#include <cstdlib>

#include "engine/evaluation.h"
#include "rules/make_step.h"
#include "rules/positional_score.h"

namespace engine {

SquareTables square_tables;

namespace {

struct CellBase {
    int wm, bm, kw, kb;
};

// Step 3.9: the codes around s ORed together.
int neighbourhood(rules::Square s, int y) {
    const rules::BoardState& b = rules::board;
    const int16_t* c = b.cells;
    int bits = c[s] | c[s + b.step_up_left] | c[s + b.step_up_right] | c[s + b.step_down_left] |
               c[s + b.step_down_right] | c[s - 2] | c[s + 2];
    if (y > 1) bits |= c[s - 2 * b.stride];
    if (y < rules::variant.height) bits |= c[s + 2 * b.stride];
    return bits;
}

// Steps 3.1 and 3.3 to 3.9 for a playable cell (x, y).
CellBase cell_base(int x, int y, int phase, int lead) {
    const int w = rules::variant.width;
    const int h = rules::variant.height;
    const rules::Square s = rules::cell_of(x, y);
    const int dy = std::abs(2 * y - h - 1) / 2;
    const int dx = std::abs(2 * x - w - 1) / 2;
    const int d = dx > dy ? dx : dy;
    CellBase v;
    v.kw = v.kb = d == 0 ? 17 : 20 - 4 * d;
    v.wm = 2 * (h + 1 - y);
    v.bm = 2 * y;
    if (phase < 67) {
        const int t = v.wm;
        v.wm = v.bm;
        v.bm = t;
    } else if (2 * y > h) {
        v.wm -= 1;
    } else {
        v.bm -= 1;
    }
    if (x == 1 || x == w) {
        if (rules::board.cells[s] == rules::EMPTY) v.wm -= 1, v.bm -= 1;
        if (y == 1 || y == h) v.wm -= 1, v.bm -= 1;
    }
    if (dx + dy == 0) v.wm += 1, v.bm += 1;
    if (y <= 2) v.bm += 10;
    if (y >= h - 1) v.wm += 10;
    const int bits = neighbourhood(s, y);
    if (lead > 0 && (bits & 2)) v.kw += 5;
    if (lead < 0 && (bits & 4)) v.kb += 5;
    return v;
}

// Step 4: a single corner A and its neighbour B lose value.
void single_corner(int ax, int ay, int bx, int by) {
    SquareTables& t = square_tables;
    const rules::Square a = rules::cell_of(ax, ay);
    const rules::Square b = rules::cell_of(bx, by);
    if (rules::board.cells[a] == rules::OFF_BOARD) return;
    t.white_man[a] = static_cast<int16_t>(t.white_man[a] - 40);
    t.black_man[a] = static_cast<int16_t>(t.black_man[a] - 40);
    t.white_man[b] = static_cast<int16_t>(t.white_man[b] - 20);
    t.black_man[b] = static_cast<int16_t>(t.black_man[b] - 20);
    t.white_king[a] = static_cast<int16_t>(t.white_king[a] - 50);
    t.black_king[a] = static_cast<int16_t>(t.black_king[a] - 50);
    t.white_king[b] = static_cast<int16_t>(t.white_king[b] - 20);
    t.black_king[b] = static_cast<int16_t>(t.black_king[b] - 20);
}

void fill_signed_tables() {
    const SquareTables& t = square_tables;
    rules::PositionalScore& p = rules::positional;
    for (int i = 0; i < rules::BOARD_CELLS; ++i) {
        p.signed_by_code[0][i] = 0;
        p.signed_by_code[1][i] = 0;
        p.signed_by_code[rules::BLACK_MAN][i] = static_cast<int16_t>(-t.black_man[i]);
        p.signed_by_code[rules::BLACK_KING][i] = static_cast<int16_t>(-t.black_king[i]);
        p.signed_by_code[rules::WHITE_MAN][i] = t.white_man[i];
        p.signed_by_code[rules::WHITE_KING][i] = t.white_king[i];
    }
}

}  // namespace

void build_square_tables() {
    SquareTables& t = square_tables;
    const rules::MaterialCounts& m = rules::material;
    const int w = rules::variant.width;
    const int h = rules::variant.height;
    // Steps 1 and 2.
    const int men = rules::variant.men_per_side > 0 ? rules::variant.men_per_side : 1;
    const int phase = (m.white_total + m.black_total) * 50 / men;
    const int lead = m.white_total - m.black_total;
    // Cells outside the board area score 0.
    for (int i = 0; i < rules::BOARD_CELLS; ++i) {
        t.white_man[i] = t.white_king[i] = t.black_man[i] = t.black_king[i] = 0;
    }
    // Step 3.
    for (int y = 1; y <= h; ++y) {
        for (int x = 1; x <= w; ++x) {
            const rules::Square s = rules::cell_of(x, y);
            if (rules::board.cells[s] == rules::OFF_BOARD) continue;
            const CellBase v = cell_base(x, y, phase, lead);
            t.white_man[s] = static_cast<int16_t>(10 * v.wm);
            t.black_man[s] = static_cast<int16_t>(10 * v.bm);
            t.white_king[s] = static_cast<int16_t>(10 * v.kw);
            t.black_king[s] = static_cast<int16_t>(10 * v.kb);
        }
    }
    // Step 4.
    single_corner(w, 1, w - 1, 2);
    single_corner(1, h, 2, h - 1);
    fill_signed_tables();
}

}  // namespace engine
