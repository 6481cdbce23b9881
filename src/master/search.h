// The master engine's search: iterative deepening with aspiration windows,
// principal-variation search with late-move reductions, the table's best
// move, killers and history first, forced captures searched to the end,
// and the draws of a game (repetition, fifty quiet plies) scored as such.
// All its state is in a SearchContext; only the table is shared.
#pragma once

#include <chrono>
#include <cstdint>

#include "master/movegen.h"
#include "master/time_manager.h"
#include "master/trans_table.h"

namespace master {

constexpr int MATE = 32000;  // a won game scores MATE less the plies to the end
constexpr int MATE_BOUND = MATE - 500;
constexpr int INFINITE_SCORE = 32767;
constexpr int MAX_PLY = 128;
constexpr int MAX_DEPTH = 100;
// Plies without a man move or a capture after which the game is drawn.
constexpr int QUIET_PLY_DRAW = 50;
// Positions before the root that the repetition test can reach.
constexpr int HISTORY_KEYS = 64;

// The game before the root: the keys of its last positions, oldest first
// (the root's own not among them), and the plies since the last man move
// or capture.
struct GameHistory {
    uint64_t keys[HISTORY_KEYS] = {};
    int count = 0;
    int quiet_plies = 0;

    // Appends the key of a position played, keeping the latest ones.
    void push(uint64_t key);
};

struct SearchLimits {
    int depth = 0;            // 0: as deep as the time allows
    int64_t time_us = 0;      // the whole move's time; 0: no limit
    Clock::time_point start;  // when the move's time began
};

constexpr int MAX_LINE = 32;

struct SearchResult {
    Move best{};
    bool has_move = false;  // false: the side to move has no move
    int score = 0;          // for the side to move
    int depth = 0;          // the last depth searched to the end
    int seldepth = 0;       // the deepest ply reached
    uint64_t nodes = 0;
    int64_t elapsed_us = 0;
    Move line[MAX_LINE];  // the principal variation, best first
    int line_length = 0;
};

// What one search thread keeps: its position stack, ordering tables and
// counters. Several contexts may search at once on one table.
struct SearchContext {
    uint64_t keys[HISTORY_KEYS + MAX_PLY + 2] = {};  // game history, then the path
    int history_count = 0;
    MoveCode killers[MAX_PLY + 2][2] = {};
    int32_t history[2][SQUARES][SQUARES] = {};
    uint64_t nodes = 0;
    int seldepth = 0;
    bool stopped = false;
    TimeManager time;
    // The root move of the iteration running, and its score once searched.
    Move root_best{};
    int root_score = 0;
    bool root_done = false;  // a root move of this iteration has a score
};

// Searches p within the limits; the context is reset first.
SearchResult search(const Position& p, const GameHistory& history, const SearchLimits& limits,
                    SearchContext& context, TransTable& table);

}  // namespace master
