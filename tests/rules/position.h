// Test helpers for the rules: positions written as square-number lists, the
// move list as text, and a copy of every piece of rules state for exact
// comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/board.h"

namespace rules_test {

// A position on an empty board of the given variant; pieces by square number.
struct Position {
    std::vector<int> black_men = {};
    std::vector<int> black_kings = {};
    std::vector<int> white_men = {};
    std::vector<int> white_kings = {};
    int16_t side = rules::BLACK;
    int16_t width = 8;
    int16_t height = 8;
    int16_t parity = 0;
    int16_t rule_mode = rules::Normal;
};

// Sets the variant, lays out the empty board and places the pieces.
void load(const Position& p);
// The standard initial position of a variant.
void load_initial(int16_t width = 8, int16_t height = 8, int16_t parity = 0, int16_t men = -1);

// The current ply's list as "from-to" square numbers, space separated.
std::string move_text();
// Reset lists, build pieces, generate for side_to_move; returns move_text().
std::string root_moves();

// Every value make and unmake must restore.
struct RulesState {
    std::vector<int16_t> cells;
    std::vector<int16_t> black_squares, white_squares, black_codes, white_codes;
    std::vector<int16_t> piece_count;
    int16_t side_to_move, move_count, capture_found, ply_base;
    bool operator==(const RulesState&) const = default;
};
RulesState capture_state();

// Square of column x, row y.
int number_at(int x, int y);

}  // namespace rules_test
