// What the game's moves, replays and results show on the screen and play on
// the speaker; the rules call only these, so the drawing stays in one place.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

// Draws a step just played; display 1 flashes it (with sound on), 2 redraws.
// `jumped` is the captured cell, or 0 for a plain step.
void show_game_step(Square from, Square to, int16_t moved_code, Square jumped, int16_t display);
// A fresh screen with the board and the game comment, before an interactive replay.
void show_replay_board();
// Prompts for replay step from-to; 1 to play it, 0 when the user stops (ESC).
int16_t replay_step_prompt(Square from, Square to);
// A replayed step that does not fit the position.
void show_replay_failed();
// "White Wins!" (white_won 1) or "Black Wins!" with "Hit ESC..".
void show_game_result(int16_t white_won);
// Blanks a result shown earlier if the board has changed since.
void clear_game_result();
// The board redrawn after an undo.
void show_board_after_undo();

}  // namespace rules
