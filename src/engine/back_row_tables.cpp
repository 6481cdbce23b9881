// The back-row tables the search's leaf score reads: for each half of the
// board, a multiplier that gives every combination of men on the pattern
// cells its own index, and the term of each combination. They depend on
// the board's geometry only, so they are built again only when it changes.
#include <bit>
#include <cstring>

#include "engine/evaluate_leaf.h"

namespace engine::leaf {

namespace {

// Every subset of `cells`, `cells` itself first and 0 last, given to `f`;
// stops early (returning false) when `f` does.
template <typename F>
bool for_each_subset(uint64_t cells, F f) {
    for (uint64_t s = cells;; s = (s - 1) & cells) {
        if (!f(s)) return false;
        if (s == 0) return true;
    }
}

// A fixed sequence of sparse 64-bit numbers (few bits set spread the
// subsets best), so a geometry always gets the same multiplier.
struct MagicDraws {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    uint64_t sparse() { return next() & next() & next(); }
};

// Whether `magic` maps the subsets of `cells` onto distinct indices.
bool separates(uint64_t cells, uint64_t magic) {
    bool used[1 << BACK_ROW_INDEX_BITS] = {};
    return for_each_subset(cells, [&](uint64_t s) {
        const uint64_t i = (s * magic) >> (64 - BACK_ROW_INDEX_BITS);
        if (used[i]) return false;
        used[i] = true;
        return true;
    });
}

// Finds the multiplier of one half and fills its scores from `term`
// (bottom_rows_bits or top_rows_bits). False when the cells do not fold
// apart or none of the tries separates them.
template <typename Term>
bool build_half(BackRowTable& t, uint64_t black_cells, uint64_t white_cells, Term term) {
    t.black_cells = black_cells;
    t.white_cells = white_cells;
    const uint64_t folded = back_row_fold(t, ~0ull, ~0ull);
    if ((black_cells & std::rotl(white_cells, BACK_ROW_FOLD)) != 0) return false;
    constexpr int TRIES = 50000;
    MagicDraws draws;
    for (int n = 0; n < TRIES; ++n) {
        const uint64_t magic = draws.sparse();
        if (!separates(folded, magic)) continue;
        t.magic = magic;
        for_each_subset(folded, [&](uint64_t s) {
            const uint64_t bm = s & black_cells;
            const uint64_t wm = std::rotr(s, BACK_ROW_FOLD) & white_cells;
            t.score[back_row_index(t, bm, wm)] = static_cast<int16_t>(term(bm, wm));
            return true;
        });
        return true;
    }
    return false;
}

}  // namespace

void prepare_back_row_tables(SearchContext& c) {
    BackRowTables& t = c.back_row_tables;
    const CornerBits& b = c.corner_bits;
    if (t.ready && std::memcmp(&c.back_rows_built_for, &b, sizeof b) == 0) return;
    // Black's men count on its home corners' cells, White's on their edges,
    // and the other way round at the top.
    const uint64_t bottom_home =
        b.br_back | b.br_back2 | b.br_front | b.bl_back | b.bl_back2 | b.bl_front;
    const uint64_t top_home =
        b.tl_back | b.tl_back2 | b.tl_front | b.tr_back | b.tr_back2 | b.tr_front;
    const bool bottom =
        build_half(t.bottom, bottom_home, b.br_edge | b.bl_edge,
                   [&](uint64_t bm, uint64_t wm) { return bottom_rows_bits(b, bm, wm); });
    const bool top = build_half(t.top, b.tl_edge | b.tr_edge, top_home,
                                [&](uint64_t bm, uint64_t wm) { return top_rows_bits(b, bm, wm); });
    t.ready = bottom && top;
    c.back_rows_built_for = b;
}

}  // namespace engine::leaf
