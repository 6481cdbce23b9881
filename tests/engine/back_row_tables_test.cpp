// The back-row tables of the search's leaf score: on every board geometry,
// with or without removed corner cells, every placing of men and kings on
// the pattern cells scores through the tables (and through the plain bit
// tests they stand in for) as the cell version scores it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/evaluate_leaf.h"
#include "engine_fixture.h"

namespace {

using engine_test::EngineTest;
using rules::Square;

class BackRowTablesTest : public EngineTest {};

// The empty board of a geometry, with the listed cells removed, and the
// search's bits and tables for it.
void set_up_board(int16_t width, int16_t height, int16_t parity,
                  const std::vector<Square>& removed = {}) {
    rules::variant.width = width;
    rules::variant.height = height;
    rules::variant.corner_parity = parity;
    rules::variant.men_per_side = 1;
    rules::setup_board(0);
    for (Square s : removed) rules::board.cells[s] = rules::OFF_BOARD;
    rules::reset_move_lists();
    rules::build_piece_lists();
    engine::leaf::prepare_corner_bits();
}

// The distinct playable cells of the patterns of two corners (one half).
std::vector<Square> pattern_cells(const rules::Corner& a, const rules::Corner& b) {
    std::vector<Square> out;
    for (const rules::Corner* k : {&a, &b}) {
        for (Square s : {k->back, k->back2, k->front, k->edge}) {
            bool seen = false;
            for (Square t : out) seen |= t == s;
            if (!seen && rules::board.cells[s] != rules::OFF_BOARD) out.push_back(s);
        }
    }
    return out;
}

// Every cell of `cells` empty, a black man, a white man or a king, in
// turn; compares the three ways of scoring the back rows on each, up to
// the first that disagrees. Returns the number of placings compared.
long compare_placings(const std::vector<Square>& cells, const std::string& what) {
    constexpr int16_t STATES[] = {rules::EMPTY, rules::BLACK_MAN, rules::WHITE_MAN,
                                  rules::BLACK_KING, rules::WHITE_KING};
    // Kings count as nothing here, so one king state per cell suffices:
    // Black's on even positions in the list, White's on odd ones.
    long placings = 1;
    for (size_t i = 0; i < cells.size(); ++i) placings *= 4;
    rules::Occupancy& o = rules::occupancy;
    long compared = 0;
    bool agree = true;
    for (long p = 0; p < placings && agree; ++p, ++compared) {
        o.black = o.white = o.kings = 0;
        long digits = p;
        for (size_t i = 0; i < cells.size(); ++i) {
            int state = static_cast<int>(digits % 4);
            digits /= 4;
            if (state == 3 && (i & 1)) state = 4;
            const int16_t code = STATES[state];
            const uint64_t bit = o.cell_bit[cells[i]];
            rules::board.cells[cells[i]] = code;
            if (code & rules::BLACK) o.black |= bit;
            if (code & rules::WHITE) o.white |= bit;
            if (code & 1) o.kings |= bit;
        }
        const int32_t expected = engine::leaf::back_rows(rules::board.cells);
        const uint64_t bm = o.black & ~o.kings;
        const uint64_t wm = o.white & ~o.kings;
        const int32_t tested = engine::leaf::bottom_rows_bits(engine::leaf::corner_bits, bm, wm) +
                               engine::leaf::top_rows_bits(engine::leaf::corner_bits, bm, wm);
        const int32_t table = engine::leaf::back_rows_bits();
        EXPECT_EQ(table, expected) << what << " placing " << p;
        EXPECT_EQ(tested, expected) << what << " placing " << p;
        agree = table == expected && tested == expected;
    }
    for (Square s : cells) rules::board.cells[s] = rules::EMPTY;
    return compared;
}

// compare_placings for each half of the board in turn, the other half's
// cells left empty.
long compare_every_placing(const std::string& what) {
    const rules::CornerCells& c = rules::board.corners;
    return compare_placings(pattern_cells(c.top_left, c.top_right), what + " top") +
           compare_placings(pattern_cells(c.bottom_left, c.bottom_right), what + " bottom");
}

TEST_F(BackRowTablesTest, EveryGeometryScoresEveryPlacingAsTheCells) {
    long placings = 0;
    for (int16_t width = 4; width <= 10; ++width) {
        for (int16_t height = 4; height <= 10; ++height) {
            for (int16_t parity = 0; parity <= 1; ++parity) {
                set_up_board(width, height, parity);
                const std::string what = std::to_string(width) + "x" + std::to_string(height) +
                                         " parity " + std::to_string(parity);
                ASSERT_TRUE(engine::leaf::back_row_tables.ready) << what;
                placings += compare_every_placing(what);
            }
        }
    }
    EXPECT_GT(placings, 1000000);
}

// A removed cell has no bit: it must drop out of the tables as it drops out
// of the cell version, which never finds a man there.
TEST_F(BackRowTablesTest, RemovedCornerCellsScoreAsTheCells) {
    struct Case {
        int16_t size, parity;
        int corner;  // 0 top left, 1 top right, 2 bottom left, 3 bottom right
        int role;    // 0 back, 1 back2, 2 front, 3 edge
    };
    const Case cases[] = {
        {8, 0, 0, 0},  {8, 0, 1, 2},  {8, 0, 2, 3}, {8, 0, 3, 1},
        {10, 0, 3, 0}, {10, 1, 0, 3}, {6, 1, 1, 1}, {8, 1, 2, 0},
    };
    for (const Case& c : cases) {
        set_up_board(c.size, c.size, c.parity);
        const rules::CornerCells& cc = rules::board.corners;
        const rules::Corner* corners[] = {&cc.top_left, &cc.top_right, &cc.bottom_left,
                                          &cc.bottom_right};
        const rules::Corner& k = *corners[c.corner];
        const Square roles[] = {k.back, k.back2, k.front, k.edge};
        set_up_board(c.size, c.size, c.parity, {roles[c.role]});
        const std::string what = std::to_string(c.size) + " parity " + std::to_string(c.parity) +
                                 " corner " + std::to_string(c.corner) + " role " +
                                 std::to_string(c.role);
        ASSERT_TRUE(engine::leaf::back_row_tables.ready) << what;
        compare_every_placing(what);
    }
}

}  // namespace
