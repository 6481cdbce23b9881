// The database's position of the game's own board (the standard 8x8 board).
#pragma once

#include "egdb/position.h"

namespace egdb {

// The pieces on rules::board, squares by their numbers.
Position position_of_board();

}  // namespace egdb
