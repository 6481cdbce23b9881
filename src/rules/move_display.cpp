// The screen side of the game's moves: the flash and tone of a step, the
// replay's board and prompts, and the result message.
#include "rules/move_display.h"

#include <algorithm>

#include "console/keys.h"
#include "console/listing.h"
#include "console/text.h"
#include "rules/game_record.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace rules {

void show_game_step(Square from, Square to, int16_t moved_code, Square jumped, int16_t display) {
    if (display == 1 && screen::sound.sound_on) {
        for (int round = 0; round < 2; ++round) {
            screen::draw_square_index(from, moved_code);
            screen::draw_square_index(to, EMPTY);
            screen::wait_retrace();
            screen::wait_retrace();
            screen::draw_square_index(from, EMPTY);
            screen::draw_square_index(to, board.cells[to]);
            screen::wait_retrace();
            screen::tone(static_cast<int16_t>(500 + 10 * to), 1);
        }
    }
    screen::draw_square_index(from, EMPTY);
    screen::draw_square_index(to, board.cells[to]);
    if (jumped != 0) screen::draw_square_index(jumped, EMPTY);
}

void show_replay_board() {
    screen::curtain(1);
    screen::draw_board();
    screen::set_text_colour(11);
    if (variant.height != 10) {
        console::set_cursor(1, screen::video.text_rows);
        console::put_string(game.game_comment);
    }
    console::set_cursor(1, 1);
    screen::curtain(0);
    screen::set_text_colour(10);
}

static void show_replay_prompts(Square from, Square to) {
    console::show_message("Hit SPACE/ESC..    ", 16);
    console::show_message("(CTRL-P =Printout) ", 17);
    console::show_message(":", 20);
    screen::put_move_text(from, static_cast<int16_t>(to - from));
}

// Space plays the step and ESC stops; CTRL-P prints the board, then the
// screen is rebuilt and the same step asked again.
int16_t replay_step_prompt(Square from, Square to) {
    show_replay_prompts(from, to);
    for (;;) {
        const int16_t key = console::wait_key();
        if (key == console::keys::ESC) return 0;
        if (key == 32) return 1;
        if (key == 16) {
            console::print_board_dialog();
            screen::enter_graphics();
            screen::draw_board();
            show_replay_prompts(from, to);
        }
    }
}

void show_replay_failed() {
    screen::warble();
}

// The board as it stood when a result was last shown on rows 12 and 13, so
// the result can be taken away once an undo or an edit has changed it. The
// side to move alone does not count: after the computer finds itself beaten
// the move passes back to the winner, and the result must stay.
static bool result_shown = false;
static int16_t result_board[BOARD_CELLS];

void show_game_result(int16_t white_won) {
    screen::set_text_colour(12);
    console::show_message(white_won ? "White Wins!" : "Black Wins!", 12);
    console::show_message("Hit ESC..", 13);
    std::copy(board.cells, board.cells + BOARD_CELLS, result_board);
    result_shown = true;
}

void clear_game_result() {
    if (!result_shown || std::equal(board.cells, board.cells + BOARD_CELLS, result_board)) return;
    console::show_message("", 12);
    console::show_message("", 13);
    result_shown = false;
}

void show_board_after_undo() {
    screen::draw_board();
}

}  // namespace rules
