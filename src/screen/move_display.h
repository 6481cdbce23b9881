// The screen's own display of the game's moves, replays and results: the
// flash and tone of a step, the replay's board and prompts, the result
// message on the panel.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace screen {

// The board as it stood when a result was last shown on rows 12 and 13, so
// the result can be taken away once an undo or an edit has changed it. The
// side to move alone does not count: after the computer finds itself beaten
// the move passes back to the winner, and the result must stay.
struct ResultDisplay {
    bool shown = false;
    int16_t board[rules::BOARD_CELLS] = {};
};

extern ResultDisplay result_display;

// Installs the screen's hooks in rules::move_display; the program does it
// at start-up, before the first game.
void install_move_display();

}  // namespace screen
