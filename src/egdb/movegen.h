// Complete moves of the database's positions under the game's Normal rules:
// captures compulsory, a multi-jump is one move, a man that crowns ends its
// move. Also the moves taken back, for the retrograde build.
#pragma once

#include <cstdint>

#include "egdb/position.h"

namespace egdb {

// Directions: 0 up-left and 1 up-right (towards square 32, Black's forward),
// 2 down-left and 3 down-right (White's forward). -1: off the board.
struct Geometry {
    int8_t step[SQUARES][4];
    int8_t jump[SQUARES][4];
};
extern const Geometry geometry;

// Enough for every position the database and its tests meet.
constexpr int MAX_SUCCESSORS = 512;

struct Successors {
    int count = 0;
    bool captures = false;  // all of them are captures
    Position after[MAX_SUCCESSORS];
};

// Every complete move of `side` in p, as the position after it (the other
// side then to move). One entry per jump path, as the game counts them.
void generate_successors(const Position& p, int side, Successors& out);

// Whether `side` has a capture in p.
bool has_capture(const Position& p, int side);

// The positions before q from which the side that just moved (the other
// side of `to_move`) reached q by a plain move that neither captured nor
// crowned, and that had no capture to play instead. Returns their number.
int generate_predecessors(const Position& q, int to_move, Position* out);

// Complete moves from p to `depth`, a check against the game's own perft.
uint64_t perft(const Position& p, int side, int depth);

}  // namespace egdb
