// Set-up: geometry, square numbering on both parities, the men of odd
// sizes, corner cells and the resets of a new game.
#include "rules/board.h"

#include <gtest/gtest.h>

#include "position.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/movegen.h"

using namespace rules;
using namespace rules_test;

namespace {

struct NumberedSquare {
    int number, x, y;
};

TEST(BoardSetup, StandardNumberingParity0) {
    load_initial();
    EXPECT_EQ(board.square_count, 32);
    const NumberedSquare table[] = {{1, 7, 8}, {4, 1, 8}, {5, 8, 7}, {29, 8, 1}, {32, 2, 1}};
    for (const auto& t : table) {
        EXPECT_EQ(board.number_square[t.number], cell_of(t.x, t.y)) << t.number;
        EXPECT_EQ(number_at(t.x, t.y), t.number);
    }
    for (int n = 1; n <= 32; ++n) {
        int16_t expected = n <= 12 ? BLACK_MAN : (n >= 21 ? WHITE_MAN : EMPTY);
        EXPECT_EQ(board.cells[board.number_square[n]], expected) << n;
    }
    // Double corners 1-5 and 28-32, single corners 4 and 29.
    EXPECT_EQ(board.corners.bottom_double_back, cell_of(7, 8));
    EXPECT_EQ(board.corners.bottom_double_edge, cell_of(8, 7));
    EXPECT_EQ(board.corners.top_double_back, cell_of(2, 1));
    EXPECT_EQ(board.corners.top_double_edge, cell_of(1, 2));
    EXPECT_EQ(board.side_to_move, BLACK);
}

TEST(BoardSetup, StandardNumberingParity1) {
    load_initial(8, 8, 1);
    EXPECT_EQ(board.cells[cell_of(1, 1)], WHITE_MAN);  // the corner itself is played on
    EXPECT_EQ(board.number_square[1], cell_of(8, 8));
    EXPECT_EQ(board.number_square[32], cell_of(1, 1));
    // The double corners are now top right and bottom left.
    EXPECT_EQ(board.corners.top_double_back, cell_of(7, 1));
    EXPECT_EQ(board.corners.top_double_edge, cell_of(8, 2));
    EXPECT_EQ(board.corners.bottom_double_back, cell_of(2, 8));
    EXPECT_EQ(board.corners.bottom_double_edge, cell_of(1, 7));
}

TEST(BoardSetup, Geometry) {
    load_initial(10, 6);
    EXPECT_EQ(board.stride, 12);
    EXPECT_EQ(board.last_cell, 95);
    EXPECT_EQ(board.step_up_left, -13);
    EXPECT_EQ(board.step_up_right, -11);
    EXPECT_EQ(board.step_down_left, 11);
    EXPECT_EQ(board.step_down_right, 13);
    EXPECT_EQ(board.jump_up_left, -26);
    EXPECT_EQ(board.jump_down_right, 26);
    for (int i = 0; i < BOARD_CELLS; ++i) {
        int x = i % 12, y = i / 12;
        bool inside = i <= 95 && x >= 1 && x <= 10 && y >= 1 && y <= 6;
        if (!inside) {
            EXPECT_EQ(board.cells[i], OFF_BOARD) << i;
        } else {
            EXPECT_EQ(board.crown_row[i], (y == 1 || y == 6) ? 1 : 0) << i;
        }
    }
}

TEST(BoardSetup, DefaultMen) {
    EXPECT_EQ(default_men(8, 8), 12);
    EXPECT_EQ(default_men(10, 10), 20);
    EXPECT_EQ(default_men(5, 8), 7);
    EXPECT_EQ(default_men(4, 4), 2);
}

int pieces_of(int16_t code) {
    int n = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) n += board.cells[i] == code;
    return n;
}

// Odd sizes: the halves may differ, and the middle cell is never used.
TEST(BoardSetup, MenOnOddSizes) {
    struct Case {
        int16_t width, height, parity, men;
        int white, black;
    } cases[] = {
        {4, 5, 0, 5, 4, 5},  // the top half holds only four playable cells
        {5, 5, 1, 6, 6, 6},  // 13 playable cells: the middle one stays empty
        {9, 4, 0, 9, 9, 9}, {8, 8, 0, 16, 16, 16}, {10, 10, 0, 25, 25, 25},
    };
    for (const auto& c : cases) {
        load_initial(c.width, c.height, c.parity, c.men);
        EXPECT_EQ(pieces_of(WHITE_MAN), c.white) << c.width << "x" << c.height;
        EXPECT_EQ(pieces_of(BLACK_MAN), c.black) << c.width << "x" << c.height;
        EXPECT_NE(board.cells[board.last_cell / 2], BLACK_MAN);
        EXPECT_NE(board.cells[board.last_cell / 2], WHITE_MAN);
    }
}

TEST(BoardSetup, FullBoardLeavesBlackWithoutMove) {
    load_initial(8, 8, 0, 16);
    EXPECT_EQ(root_moves(), "");
}

// On every size the corner cells lie inside the used area, and any that is
// not a playable square holds OFF_BOARD, so it never matches a piece.
TEST(BoardSetup, CornerCellsNeverLeaveTheBoard) {
    for (int16_t w = 4; w <= 10; ++w) {
        for (int16_t h = 4; h <= 10; ++h) {
            for (int16_t parity = 0; parity <= 1; ++parity) {
                load_initial(w, h, parity, 1);
                const CornerCells& c = board.corners;
                const Corner* corners[] = {&c.top_left, &c.top_right, &c.bottom_left,
                                           &c.bottom_right};
                for (const Corner* k : corners) {
                    for (Square s : {k->back, k->back2, k->front, k->edge}) {
                        ASSERT_GE(s, 0);
                        ASSERT_LE(s, board.last_cell);
                        int x = s % board.stride, y = s / board.stride;
                        bool playable = x >= 1 && x <= w && y >= 1 && y <= h && is_playable(x, y);
                        if (!playable) {
                            EXPECT_EQ(board.cells[s], OFF_BOARD);
                        }
                    }
                    EXPECT_GT(board.square_number[k->back], 0) << w << "x" << h;
                }
            }
        }
    }
}

TEST(BoardSetup, SmallBoardCornerCells) {
    load_initial(4, 4, 0, 1);
    const CornerCells& c = board.corners;
    // Top left is a double corner: (2, 1) with the edge (1, 2).
    EXPECT_EQ(c.top_left.back, cell_of(2, 1));
    EXPECT_EQ(c.top_left.edge, cell_of(1, 2));
    EXPECT_EQ(c.top_left.back2, cell_of(4, 1));
    EXPECT_EQ(c.top_left.front, cell_of(3, 2));
    // Top right is single: back (2, 1), back2 on the border column 0.
    EXPECT_EQ(c.top_right.back, cell_of(2, 1));
    EXPECT_EQ(c.top_right.back2, cell_of(0, 1));
    EXPECT_EQ(c.top_right.edge, cell_of(4, 3));
    EXPECT_EQ(c.top_double_back, cell_of(2, 1));
}

TEST(BoardSetup, NoDoubleCornerGivesCellZero) {
    // Parity 1 on 5x5: all four corner cells are playable, so no corner is double.
    load_initial(5, 5, 1, 1);
    EXPECT_EQ(board.corners.top_double_back, 0);
    EXPECT_EQ(board.corners.top_double_edge, 0);
    EXPECT_EQ(board.corners.bottom_double_back, 0);
}

TEST(BoardSetup, KilledSquareKeepsNumbersUntilNextSetup) {
    load_initial();
    Square s = board.number_square[18];
    board.cells[s] = OFF_BOARD;
    EXPECT_EQ(board.square_number[s], 18);
    setup_board(1);
    EXPECT_EQ(board.cells[s], EMPTY);
    EXPECT_EQ(board.square_number[s], 18);
}

TEST(BoardSetup, ResetsTheGameWideCounters) {
    load_initial();
    game_counters = {1, 7, 123};
    game.record_count = 5;
    board.side_to_move = WHITE;
    setup_board(0);
    EXPECT_EQ(game_counters.auto_play, 0);
    EXPECT_EQ(game_counters.moves_made, 0);
    EXPECT_EQ(game_counters.time_used, 0);
    EXPECT_EQ(game.record_count, 0);
    EXPECT_EQ(game.starts_initial, 0);
    EXPECT_EQ(board.side_to_move, WHITE);  // left alone without men
    setup_board(1);
    EXPECT_EQ(game.starts_initial, 1);
    EXPECT_EQ(board.side_to_move, BLACK);
}

TEST(BoardSetup, SanitizeClearsCellsOutsideThePlayArea) {
    load_initial();
    int16_t cells[BOARD_CELLS];
    for (int i = 0; i < BOARD_CELLS; ++i) cells[i] = board.cells[i];
    cells[0] = WHITE_KING;                       // border
    cells[cell_of(1, 1)] = BLACK_MAN;            // unplayable square
    cells[200] = WHITE_MAN;                      // beyond the used area
    cells[board.number_square[17]] = 9;          // unknown code
    cells[board.number_square[18]] = OFF_BOARD;  // a killed square stays killed
    sanitize_cells(cells);
    EXPECT_EQ(cells[0], OFF_BOARD);
    EXPECT_EQ(cells[cell_of(1, 1)], OFF_BOARD);
    EXPECT_EQ(cells[200], OFF_BOARD);
    EXPECT_EQ(cells[board.number_square[17]], EMPTY);
    EXPECT_EQ(cells[board.number_square[18]], OFF_BOARD);
    EXPECT_EQ(cells[board.number_square[1]], BLACK_MAN);
}

}  // namespace
