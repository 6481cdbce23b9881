// A master move written as the game writes moves: the square numbers of
// its start and every landing square, joined by '-'.
#pragma once

#include <string>

#include "master/movegen.h"

namespace master {

// "11-15", or "15-24-31" for a double jump.
std::string move_text(const Position& p, const Move& m);

// The move of p whose text is `text`, for a test or a command line; false
// when no legal move is written so.
bool find_move(const Position& p, const std::string& text, Move& out);

}  // namespace master
