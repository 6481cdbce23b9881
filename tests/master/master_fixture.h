// Test helpers for the master engine: random legal-looking positions, the
// game's own successors of a position, and master perft.
#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <tuple>

#include "master/movegen.h"

namespace master_test {

using Key = std::tuple<uint32_t, uint32_t, uint32_t, int>;

inline Key key_of(const master::Position& p) {
    return {p.pieces[0], p.pieces[1], p.kings, p.side};
}

// A random position: up to `most` pieces a side, men never on their own
// crowning row, some kings.
master::Position random_position(std::mt19937& rng, int most = 12);

// Puts p on the game's board (the standard variant) with its side to move.
void place_on_game_board(const master::Position& p);

// The positions after every complete move of the game's own generator
// (step by step, with its continuation of multi-jumps) from p.
std::set<Key> game_successors(const master::Position& p);

// The positions after every master move from p.
std::set<Key> master_successors(const master::Position& p);

uint64_t master_perft(const master::Position& p, int depth);

}  // namespace master_test
