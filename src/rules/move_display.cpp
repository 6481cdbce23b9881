// The rules' calls to the move display hooks, doing nothing where none is installed.
#include "rules/move_display.h"

namespace rules {

MoveDisplay move_display;

void show_game_step(Square from, Square to, int16_t moved_code, Square jumped, int16_t display) {
    if (move_display.game_step) move_display.game_step(from, to, moved_code, jumped, display);
}

void show_replay_board() {
    if (move_display.replay_board) move_display.replay_board();
}

int16_t replay_step_prompt(Square from, Square to) {
    return move_display.replay_step_prompt ? move_display.replay_step_prompt(from, to) : 1;
}

void show_replay_failed() {
    if (move_display.replay_failed) move_display.replay_failed();
}

void show_game_result(int16_t white_won) {
    if (move_display.game_result) move_display.game_result(white_won);
}

void clear_game_result() {
    if (move_display.clear_game_result) move_display.clear_game_result();
}

void show_board_after_undo() {
    if (move_display.board_after_undo) move_display.board_after_undo();
}

}  // namespace rules
