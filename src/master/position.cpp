// Building positions and their hash keys.
#include "master/position.h"

#include <array>
#include <bit>
#include <cstddef>

namespace master {

namespace {

// Each call advances state by a fixed step and scrambles the result, so one seed yields a series
// of keys.
constexpr uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Keys {
    std::array<uint64_t, 4 * SQUARES> piece{};  // (side * 2 + king) * 32 + bit
    uint64_t side = 0;
};

constexpr Keys make_keys() {
    Keys k{};
    uint64_t state = 0x7461766F72ull;  // a fixed seed: the keys are the same on every run
    for (uint64_t& key : k.piece) key = splitmix(state);
    k.side = splitmix(state);
    return k;
}

constexpr Keys KEYS = make_keys();

}  // namespace

uint64_t piece_key(int s, bool king, int b) {
    // A White king on bit 5 has index (1 * 2 + 1) * 32 + 5 = 101.
    return KEYS.piece[static_cast<size_t>((s * 2 + (king ? 1 : 0)) * SQUARES + b)];
}

uint64_t side_key() {
    return KEYS.side;
}

Position start_position() {
    Position p;
    p.pieces[BLACK] = 0x00000FFFu;
    p.pieces[WHITE] = 0xFFF00000u;
    return p;
}

Position position_from_codes(const int16_t* codes, bool white_to_move) {
    Position p;
    for (int n = 1; n <= SQUARES; ++n) {
        const int16_t c = codes[n];
        // Other codes leave the square empty. Of the valid ones, 4 and 5 are White and the odd
        // ones are kings, so 3 sets a bit in Black's pieces and in kings.
        if (c < 2 || c > 5) continue;
        const int s = c >= 4 ? WHITE : BLACK;
        p.pieces[s] |= bit(n - 1);
        if (c & 1) p.kings |= bit(n - 1);
    }
    p.side = white_to_move ? WHITE : BLACK;
    return p;
}

uint64_t hash_of(const Position& p) {
    // XOR makes the order of pieces irrelevant, so hash_after can update this key step by step and
    // must reach the same value.
    uint64_t h = p.side == WHITE ? KEYS.side : 0;
    for (int s = 0; s < 2; ++s) {
        for (Bits m = p.pieces[s]; m != 0; m &= m - 1) {
            const int b = std::countr_zero(m);
            h ^= piece_key(s, (p.kings >> b) & 1, b);
        }
    }
    return h;
}

}  // namespace master
