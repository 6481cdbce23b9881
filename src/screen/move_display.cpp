// The screen side of the game's moves: the flash and tone of a step, the
// replay's board and prompts, and the result message.
#include "screen/move_display.h"

#include <algorithm>

#include "console/keys.h"
#include "console/listing.h"
#include "console/text.h"
#include "rules/game_record.h"
#include "rules/move_display.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace screen {

ResultDisplay result_display;

namespace {

using rules::board;
using rules::BOARD_CELLS;
using rules::EMPTY;
using rules::Square;

void show_game_step(Square from, Square to, int16_t moved_code, Square jumped, int16_t display) {
    if (display == 1 && sound.sound_on) {
        for (int round = 0; round < 2; ++round) {
            draw_square_index(from, moved_code);
            draw_square_index(to, EMPTY);
            wait_retrace();
            wait_retrace();
            draw_square_index(from, EMPTY);
            draw_square_index(to, board.cells[to]);
            wait_retrace();
            tone(static_cast<int16_t>(500 + 10 * to), 1);
        }
    }
    draw_square_index(from, EMPTY);
    draw_square_index(to, board.cells[to]);
    if (jumped != 0) draw_square_index(jumped, EMPTY);
}

void show_replay_board() {
    curtain(1);
    draw_board();
    set_text_colour(11);
    if (rules::variant.height != 10) {
        console::set_cursor(1, video.text_rows);
        console::put_string(rules::game.game_comment);
    }
    console::set_cursor(1, 1);
    curtain(0);
    set_text_colour(10);
}

void show_replay_prompts(Square from, Square to) {
    console::show_message("Hit SPACE/ESC..    ", 16);
    console::show_message("(CTRL-P =Printout) ", 17);
    console::show_message(":", 20);
    put_move_text(from, static_cast<int16_t>(to - from));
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
            enter_graphics();
            draw_board();
            show_replay_prompts(from, to);
        }
    }
}

void show_replay_failed() {
    warble();
}

void show_game_result(int16_t white_won) {
    set_text_colour(12);
    console::show_message(white_won ? "White Wins!" : "Black Wins!", 12);
    console::show_message("Hit ESC..", 13);
    std::copy(board.cells, board.cells + BOARD_CELLS, result_display.board);
    result_display.shown = true;
}

void clear_game_result() {
    ResultDisplay& r = result_display;
    if (!r.shown || std::equal(board.cells, board.cells + BOARD_CELLS, r.board)) return;
    console::show_message("", 12);
    console::show_message("", 13);
    r.shown = false;
}

void show_board_after_undo() {
    draw_board();
}

}  // namespace

void install_move_display() {
    rules::MoveDisplay& d = rules::move_display;
    d.game_step = show_game_step;
    d.replay_board = show_replay_board;
    d.replay_step_prompt = replay_step_prompt;
    d.replay_failed = show_replay_failed;
    d.game_result = show_game_result;
    d.clear_game_result = clear_game_result;
    d.board_after_undo = show_board_after_undo;
}

}  // namespace screen
