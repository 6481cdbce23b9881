// The search tree: the shared search variables, the per-ply frames with the
// killer memory, the best-line table, and the node and move-loop routines.
#pragma once

#include <cstdint>

#include "rules/make_step.h"

namespace engine {

constexpr int MAX_PLY = 60;
constexpr int BEST_LINE_SIZE = 16;  // rows and columns; best_line_length is bounded to 15
constexpr int KILLER_PLIES = 55;    // plies whose killer is cleared before each move
constexpr int16_t FULL_WINDOW = 32767;
constexpr int16_t WIN_SCORE = 32000;

// What a node keeps for itself while its children use the shared variables.
struct PlyFrame {
    rules::PlySnapshot snapshot;  // saved before the node's first move
    int16_t depth_used;           // as charged for the children
    int32_t positional_score;     // kept whole, as the evaluation keeps it
    rules::StepUndo undo;         // the move being searched
    int16_t alpha, beta;          // before the move being searched
    int16_t best_score;
    int16_t best_from;  // best move found, 0 and 0 for none; kept as the killer
    int16_t best_step;
};

struct SearchState {
    int16_t ply = 1;
    int16_t depth_used = 0;
    int16_t node_score = 0;
    int16_t alpha = -FULL_WINDOW;
    int16_t beta = FULL_WINDOW;
    int16_t pre_search_active = 0;
    int16_t first_move_bonus = 0;
    int16_t cut_floor = 1;
    int16_t stopped = 0;       // no new best moves are recorded
    int16_t abort_state = 0;   // 0 running, 1 abandoned, 2 stop and use what was found
    int16_t line_length = 15;  // best_line_length bounded to the table
    int16_t hash_on = 0;       // the table is used in this search
    int16_t current_move = 0;  // move index being made at the current ply, for the trace
    PlyFrame frames[MAX_PLY + 2];
    // Row p from column p: the best line from the node at ply p; each entry
    // is from + 256 * to, 0 ends the line.
    uint16_t best_line[BEST_LINE_SIZE][BEST_LINE_SIZE];
};

// The game's search state: game_context's (engine/search_context.h).
extern SearchState& search_state;

struct SearchContext;

// Searches the position for side_to_move; the root's result is in frames[1]
// (best_from, best_step, best_score) unless abort_state is 1.
void start_search(SearchContext& c);
// The node at the current ply with the current window; result in node_score.
void search_node(SearchContext& c);
// The move loop of the current node, whose frame is already saved.
void search_moves(SearchContext& c);
// The same in game_context.
void start_search();
void search_node();
void search_moves();

// The move-loop helpers pick_next_move_for, promote_killer and update_best_line
// are in engine/move_order.h.

// Clears the killer of every ply, as before each computer move.
void clear_killers();

}  // namespace engine
