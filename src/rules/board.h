// The board, its cells and piece codes, the variant settings and the geometry
// derived from them: the vocabulary every other part of the program shares.
#pragma once

#include <cstdint>

namespace rules {

// A cell index into the board: row * stride + column.
using Square = int16_t;

// Cell codes. A code belongs to side s when (code & s) != 0; bit 0 marks a king.
constexpr int16_t OFF_BOARD = -8;  // border, unplayable or removed square
constexpr int16_t EMPTY = 0;
constexpr int16_t BLACK_MAN = 2;
constexpr int16_t BLACK_KING = 3;
constexpr int16_t WHITE_MAN = 4;
constexpr int16_t WHITE_KING = 5;

// Sides. Black moves first, from the bottom (high cells) upwards.
constexpr int16_t BLACK = 2;
constexpr int16_t WHITE = 4;
constexpr int16_t other_side(int16_t side) {
    return static_cast<int16_t>(6 - side);
}

constexpr int BOARD_CELLS = 300;
constexpr int MAX_SQUARES = 50;  // playable squares of a 10x10 board

enum RuleMode : int16_t {
    Normal = 0,    // ordinary draughts
    Kamikazi = 1,  // the side that cannot move wins
    KingRace = 2,  // the first side to crown a king wins
};

// The settings chosen on the intro screen; they last for the whole run.
struct Variant {
    int16_t width = 8;          // columns, 4..10
    int16_t height = 8;         // rows, 4..10
    int16_t corner_parity = 0;  // cell (x, y) is playable when (x + y) % 2 != parity
    int16_t men_per_side = 12;  // 1 .. width * height / 4
    int16_t rule_mode = Normal;
};

// Reference cells of one corner, read by the fast evaluation.
struct Corner {
    Square back = 0;
    Square back2 = 0;
    Square front = 0;
    Square edge = 0;
};

struct CornerCells {
    Corner top_left, top_right, bottom_left, bottom_right;
    Square top_double_back = 0, top_double_edge = 0;        // 0 when no top double corner
    Square bottom_double_back = 0, bottom_double_edge = 0;  // 0 when no bottom double corner
};

// The board and everything setup_board derives from the variant.
struct BoardState {
    int16_t cells[BOARD_CELLS];
    int16_t side_to_move = BLACK;

    int16_t stride = 10;     // width + 2
    int16_t last_cell = 99;  // (height + 2) * stride - 1
    int16_t step_up_left = -11, step_up_right = -9, step_down_left = 9, step_down_right = 11;
    int16_t jump_up_left = -22, jump_up_right = -18, jump_down_left = 18, jump_down_right = 22;

    // Directions in the order the move generator tries them: a man uses the
    // first two (its forward steps), a king all four.
    int16_t black_directions[4] = {-11, -9, 9, 11};
    int16_t white_directions[4] = {9, 11, -11, -9};

    int16_t crown_row[BOARD_CELLS];          // 1 on the cells of rows 1 and height
    int16_t square_number[BOARD_CELLS];      // playable cell -> 1..square_count
    int16_t number_square[MAX_SQUARES + 1];  // 1..square_count -> cell
    int16_t square_count = 0;
    CornerCells corners;
};

extern Variant variant;
extern BoardState board;

// Lays out the empty board (with_men 0) or the initial position (with_men 1)
// for the current variant, recomputing the geometry and resetting the
// game-wide counters.
void setup_board(int16_t with_men);

// ((height - 2) / 2 * width) / 2: 12 on 8x8, 20 on 10x10.
int16_t default_men(int16_t width, int16_t height);

// The variant of that board and rule mode, with default_men when men is 0
// or less (the commands' --men left out).
Variant make_variant(int width, int height, int parity, int men, int rule_mode);

// The cell of column x, row y (both 1-based) under the current geometry.
inline Square cell_of(int x, int y) {
    return static_cast<Square>(y * board.stride + x);
}

// Whether (x, y) is a dark, playable square of the current variant.
inline bool is_playable(int x, int y) {
    return (x + y) % 2 != variant.corner_parity;
}

// Makes a board copied in from outside (a loaded start position) safe to
// play on: every cell off the board area becomes OFF_BOARD and every unknown
// code on it becomes EMPTY, so no move can ever step beyond the border.
void sanitize_cells(int16_t* cells);

}  // namespace rules
