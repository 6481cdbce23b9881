// The standard 8x8 board as 32 bits: bit n - 1 is square n of the game's
// numbering (1 at Black's back right, 32 at White's), and the diagonal
// neighbours, jumps and shift masks derived from it at compile time.
#pragma once

#include <array>
#include <cstdint>

namespace master {

using Bits = uint32_t;

constexpr int SQUARES = 32;

// Directions: up means towards White's side (higher bits), the way Black's
// men move; left and right as Black sees the board.
enum Direction : int { UP_LEFT = 0, UP_RIGHT = 1, DOWN_LEFT = 2, DOWN_RIGHT = 3 };

constexpr int opposite(int d) {
    return d ^ 3;
}

// Row 0 is Black's back row; column 1..8 from Black's left.
constexpr int row_of(int bit) {
    return bit / 4;
}
constexpr int column_of(int bit) {
    return (row_of(bit) % 2 == 0 ? 7 : 8) - 2 * (bit % 4);
}

constexpr int bit_at(int column, int row) {
    if (row < 0 || row > 7 || column < 1 || column > 8) return -1;
    for (int b = row * 4; b < row * 4 + 4; ++b)
        if (column_of(b) == column) return b;
    return -1;
}

constexpr int DX[4] = {-1, 1, -1, 1};
constexpr int DY[4] = {1, 1, -1, -1};

struct Geometry {
    std::array<std::array<int8_t, SQUARES>, 4> step{};  // neighbour bit, -1 off the board
    std::array<std::array<int8_t, SQUARES>, 4> jump{};  // landing bit of a jump, -1 off
    // Squares whose neighbour in direction d lies `s` bits away (s 3..5),
    // by direction and s - 3.
    std::array<std::array<Bits, 3>, 4> shift_mask{};
    std::array<Bits, 4> jump_mask{};  // squares with a jump landing in direction d
};

constexpr Geometry make_geometry() {
    Geometry g{};
    for (int d = 0; d < 4; ++d) {
        for (int b = 0; b < SQUARES; ++b) {
            const int n = bit_at(column_of(b) + DX[d], row_of(b) + DY[d]);
            const int j = bit_at(column_of(b) + 2 * DX[d], row_of(b) + 2 * DY[d]);
            g.step[d][b] = static_cast<int8_t>(n);
            g.jump[d][b] = static_cast<int8_t>(j);
            if (n >= 0) {
                const int s = n > b ? n - b : b - n;
                g.shift_mask[d][s - 3] |= Bits{1} << b;
            }
            if (j >= 0) g.jump_mask[d] |= Bits{1} << b;
        }
    }
    return g;
}

inline constexpr Geometry GEOMETRY = make_geometry();

constexpr Bits bit(int b) {
    return Bits{1} << b;
}

constexpr Bits BLACK_CROWN = 0xF0000000u;  // squares 29..32: where Black's men crown
constexpr Bits WHITE_CROWN = 0x0000000Fu;  // squares 1..4

// Every square of `from` moved one step in direction d (those that leave
// the board are dropped).
constexpr Bits shifted(Bits from, int d) {
    const auto& m = GEOMETRY.shift_mask[d];
    if (d <= UP_RIGHT) return ((from & m[0]) << 3) | ((from & m[1]) << 4) | ((from & m[2]) << 5);
    return ((from & m[0]) >> 3) | ((from & m[1]) >> 4) | ((from & m[2]) >> 5);
}

}  // namespace master
