// The master engine's move generator on the 32-bit board: captures are
// compulsory, a multi-jump is one move, and a man that crowns ends its move.
#pragma once

#include <cstdint>

#include "master/position.h"

namespace master {

// A whole move: the squares it starts and ends on (the same square when a
// king's jumps come round to where it started) and the pieces it takes.
// No default values: the move lists of the search are not cleared.
struct Move {
    Bits captured;
    uint8_t from;
    uint8_t to;

    bool operator==(const Move&) const = default;
    bool is_capture() const { return captured != 0; }
};

// A short name of a move for the table, killers and history: from, to and
// a few bits of what it takes (two captures between the same squares are
// told apart but for a rare collision, which only costs ordering).
using MoveCode = uint16_t;

constexpr MoveCode code_of(const Move& m) {
    const auto taken = static_cast<uint32_t>((m.captured * 0x9E3779B1u) >> 26);
    return static_cast<MoveCode>(m.from | (m.to << 5) | (taken << 10));
}

// More than any position of the game has (the most seen are a few dozen).
constexpr int MAX_MOVES = 128;

struct MoveList {
    Move moves[MAX_MOVES];  // [0..count)
    int count = 0;
};

// Every legal move of the side to move: all its captures when it has any,
// else all its plain moves.
void generate_moves(const Position& p, MoveList& out);
// The captures alone (empty when there is none).
void generate_captures(const Position& p, MoveList& out);
// The pieces of `side` that can capture now.
Bits capture_sources(const Position& p, int side);

// The position after move m of the side to move.
Position make_move(const Position& p, const Move& m);
// The hash key after m, from the key of p.
uint64_t hash_after(uint64_t key, const Position& p, const Move& m);
// A capture or a man's move: the position can never come back.
inline bool irreversible(const Position& p, const Move& m) {
    return m.captured != 0 || ((p.kings >> m.from) & 1) == 0;
}

// The squares the piece passes through, the start and each landing
// square (a multi-jump's path is found again from what it takes); returns
// their number, 2 for a plain move.
int move_path(const Position& p, const Move& m, int path[16]);

}  // namespace master
