// The screen side of the game's moves: silent until the board drawing, the
// panel messages and the speaker are in the program.
#include "rules/move_display.h"

namespace rules {

void show_game_step(Square from, Square to, int16_t moved_code, Square jumped, int16_t display) {
    (void)from;
    (void)to;
    (void)moved_code;
    (void)jumped;
    (void)display;
}

void show_replay_board() {}

int16_t replay_step_prompt(Square from, Square to) {
    (void)from;
    (void)to;
    return 1;
}

void show_replay_failed() {}

void show_game_result(int16_t white_won) { (void)white_won; }

void show_board_after_undo() {}

}  // namespace rules
