// A position of the master engine: each side's squares and the kings as
// 32-bit words, the side to move, and its hash key.
#pragma once

#include <cstdint>

#include "master/geometry.h"

namespace master {

enum Side : int { BLACK = 0, WHITE = 1 };

constexpr int other(int side) {
    return side ^ 1;
}

struct Position {
    Bits pieces[2] = {0, 0};  // Black's and White's squares
    Bits kings = 0;           // kings of both sides
    int side = BLACK;         // the side to move

    Bits empty() const { return ~(pieces[0] | pieces[1]); }
    Bits men(int s) const { return pieces[s] & ~kings; }
    Bits kings_of(int s) const { return pieces[s] & kings; }
    bool operator==(const Position&) const = default;
};

// The standard starting position, Black (squares 1..12) to move.
Position start_position();

// Piece codes by square number 1..32 (0 empty, 2 Black man, 3 Black king,
// 4 White man, 5 White king), as the FEN reader gives them.
Position position_from_codes(const int16_t* codes, bool white_to_move);

// The hash key, computed from scratch.
uint64_t hash_of(const Position& p);

// The key of one piece (side s, king or man) on bit b, and of White to move.
uint64_t piece_key(int s, bool king, int b);
uint64_t side_key();

}  // namespace master
