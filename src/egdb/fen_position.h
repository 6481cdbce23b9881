// The database's position of a FEN on the standard board, and back.
#pragma once

#include <string>

#include "egdb/position.h"

namespace egdb {

// Reads text (a FEN or a PDN [FEN "..."] tag) into p and the side to move;
// false with the reason (a bad FEN, or a man on its own crown row).
bool position_of_fen(const char* text, Position& p, int& side, std::string& error);

// "W:W18,K30:B1,K12": the side to move, then White's and Black's squares.
std::string fen_of_position(const Position& p, int side);

}  // namespace egdb
