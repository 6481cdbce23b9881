// The endgame database's own compact position: one 32-bit board per side
// and kind on the standard 8x8 board, bit n-1 for square n.
#pragma once

#include <bit>
#include <cstdint>

namespace egdb {

constexpr int SQUARES = 32;
constexpr int BLACK = 0;  // moves first, its men move up towards square 32
constexpr int WHITE = 1;

constexpr int other(int side) {
    return 1 - side;
}

struct Position {
    uint32_t men[2] = {0, 0};    // [BLACK], [WHITE]
    uint32_t kings[2] = {0, 0};  // [BLACK], [WHITE]

    uint32_t pieces(int side) const { return men[side] | kings[side]; }
    uint32_t occupied() const { return pieces(BLACK) | pieces(WHITE); }
    int count() const { return std::popcount(occupied()); }
    bool operator==(const Position&) const = default;
};

// Where a man is crowned: squares 29-32 for Black, 1-4 for White.
constexpr uint32_t CROWN_ROW[2] = {0xF0000000u, 0x0000000Fu};
// Where a man may stand: anywhere but its own crown row.
constexpr uint32_t MAN_SQUARES[2] = {~CROWN_ROW[0], ~CROWN_ROW[1]};

constexpr uint32_t bit(int square) {
    return 1u << square;
}

}  // namespace egdb
