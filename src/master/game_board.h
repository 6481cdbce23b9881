// The master engine's view of the game in play: the position on the
// game's standard board as a master position.
#pragma once

#include "master/position.h"

namespace master {

// The position on rules::board (the standard 8x8 board) and its side to move.
Position position_of_game_board();

}  // namespace master
