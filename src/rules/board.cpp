// Board set-up: the geometry of the variant, the numbering of the playable
// squares and the initial position.
#include "rules/board.h"

#include "rules/corner_cells.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"

namespace rules {

Variant variant;
BoardState board;
GameCounters game_counters;

int16_t default_men(int16_t width, int16_t height) {
    return static_cast<int16_t>((height - 2) / 2 * width / 2);
}

Variant make_variant(int width, int height, int parity, int men, int rule_mode) {
    Variant v;
    v.width = static_cast<int16_t>(width);
    v.height = static_cast<int16_t>(height);
    v.corner_parity = static_cast<int16_t>(parity);
    v.men_per_side = men > 0 ? static_cast<int16_t>(men) : default_men(v.width, v.height);
    v.rule_mode = static_cast<int16_t>(rule_mode);
    return v;
}

static void set_geometry() {
    BoardState& b = board;
    b.stride = static_cast<int16_t>(variant.width + 2);
    b.last_cell = static_cast<int16_t>((variant.height + 2) * b.stride - 1);
    b.step_up_left = static_cast<int16_t>(-b.stride - 1);
    b.step_up_right = static_cast<int16_t>(1 - b.stride);
    b.step_down_left = static_cast<int16_t>(b.stride - 1);
    b.step_down_right = static_cast<int16_t>(b.stride + 1);
    b.jump_up_left = static_cast<int16_t>(2 * b.step_up_left);
    b.jump_up_right = static_cast<int16_t>(2 * b.step_up_right);
    b.jump_down_left = static_cast<int16_t>(2 * b.step_down_left);
    b.jump_down_right = static_cast<int16_t>(2 * b.step_down_right);
    const int16_t up[2] = {b.step_up_left, b.step_up_right};
    const int16_t down[2] = {b.step_down_left, b.step_down_right};
    for (int i = 0; i < 2; ++i) {
        b.black_directions[i] = up[i];
        b.black_directions[i + 2] = down[i];
        b.white_directions[i] = down[i];
        b.white_directions[i + 2] = up[i];
    }
}

static void lay_out_cells() {
    BoardState& b = board;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        b.cells[i] = OFF_BOARD;
        b.crown_row[i] = 0;
        b.square_number[i] = 0;
    }
    for (int x = 1; x <= variant.width; ++x) {
        for (int y = 1; y <= variant.height; ++y) {
            Square s = cell_of(x, y);
            b.crown_row[s] = (y == 1 || y == variant.height) ? 1 : 0;
            b.cells[s] = is_playable(x, y) ? EMPTY : OFF_BOARD;
        }
    }
}

static void number_squares() {
    BoardState& b = board;
    b.square_count = 0;
    for (int cell = b.last_cell; cell >= 1; --cell) {
        if (b.cells[cell] != EMPTY) continue;
        ++b.square_count;
        b.square_number[cell] = b.square_count;
        b.number_square[b.square_count] = static_cast<Square>(cell);
    }
}

// White fills the top half from cell 1 upwards, Black the bottom half from
// the bottom-right cell downwards; the middle cell belongs to neither.
static void place_men() {
    BoardState& b = board;
    const int half = b.last_cell / 2;
    int left = variant.men_per_side;
    for (int cell = 1; cell < half && left > 0; ++cell) {
        if (b.cells[cell] == EMPTY) {
            b.cells[cell] = WHITE_MAN;
            --left;
        }
    }
    left = variant.men_per_side;
    for (int cell = variant.height * b.stride + variant.width; cell > half && left > 0; --cell) {
        if (b.cells[cell] == EMPTY) {
            b.cells[cell] = BLACK_MAN;
            --left;
        }
    }
}

void setup_board(int16_t with_men) {
    // Step 1. Geometry.
    set_geometry();
    // Step 2. Game-wide resets.
    game_counters.auto_play = 0;
    game_counters.moves_made = 0;
    game_counters.time_used = 0;
    game.record_count = 0;
    game.starts_initial = 0;
    // Steps 3 and 4. The empty board and the crown rows.
    lay_out_cells();
    // Step 5. Numbering.
    number_squares();
    // Step 6. The men.
    if (with_men == 1) {
        board.side_to_move = BLACK;
        game.starts_initial = 1;
        place_men();
    }
    // Step 7.
    compute_corner_cells();
}

void sanitize_cells(int16_t* cells) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        int x = i % board.stride;
        int y = i / board.stride;
        bool inside = i <= board.last_cell && x >= 1 && x <= variant.width && y >= 1 &&
                      y <= variant.height && is_playable(x, y);
        int16_t c = cells[i];
        bool known = c == OFF_BOARD || c == EMPTY || (c >= BLACK_MAN && c <= WHITE_KING);
        if (!inside) {
            cells[i] = OFF_BOARD;
        } else if (!known) {
            cells[i] = EMPTY;
        }
    }
}

}  // namespace rules
