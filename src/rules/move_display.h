// What the game's moves, replays and results show, as a table of hooks that
// do nothing by default: the rules play, replay and undo a game with no
// screen (a test, a match, a game read from a file). The window installs
// the screen's own at start-up (screen/move_display.h).
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

struct MoveDisplay {
    // A step just played; display 1 flashes it (with sound on), 2 redraws.
    // `jumped` is the captured cell, or 0 for a plain step.
    void (*game_step)(Square from, Square to, int16_t moved_code, Square jumped,
                      int16_t display) = nullptr;
    // A fresh screen with the board and the game comment, before an
    // interactive replay.
    void (*replay_board)() = nullptr;
    // Asks for replay step from-to: 1 to play it, 0 when the user stops.
    // Without it every step is played.
    int16_t (*replay_step_prompt)(Square from, Square to) = nullptr;
    // A replayed step that does not fit the position.
    void (*replay_failed)() = nullptr;
    // The result: white_won 1 for White, 0 for Black.
    void (*game_result)(int16_t white_won) = nullptr;
    // A result shown earlier is taken away if the board has changed since.
    void (*clear_game_result)() = nullptr;
    // The board after an undo.
    void (*board_after_undo)() = nullptr;
};

extern MoveDisplay move_display;

// The rules' calls: each goes to its hook when one is installed.
void show_game_step(Square from, Square to, int16_t moved_code, Square jumped, int16_t display);
void show_replay_board();
int16_t replay_step_prompt(Square from, Square to);
void show_replay_failed();
void show_game_result(int16_t white_won);
void clear_game_result();
void show_board_after_undo();

}  // namespace rules
