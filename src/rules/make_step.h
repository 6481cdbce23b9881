// Material counts and the reversible make and unmake of one move step, with
// the two rules that turn steps into moves: crowning, and the continuation
// of a multi-jump by the same piece.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

struct MaterialCounts {
    int16_t piece_count[6] = {};  // [2..5]: pieces of each code on the board
    int16_t black_total = 0;
    int16_t white_total = 0;
};

// Results of the last step made, by the search or by the game.
struct StepResults {
    int16_t crowned_count = 0;  // 1 when the step crowned a man
    int16_t continue_jump = 0;  // 1: the same piece must capture again; its list is ready
};

// What a node saves before making any of its moves; unmake_step puts it
// back. The search keeps its own incremental values (positional score,
// depth used) next to it in its frame and restores them itself.
struct PlySnapshot {
    int16_t side_to_move;
    int16_t move_count;
    int16_t capture_found;
    int16_t piece_count[4];  // codes 2..5
};

// One per ply, written by make_step.
struct StepUndo {
    int16_t moved_code;      // before the step: a crowned man is still a man here
    int16_t captured_code;   // 0 when the step was not a capture
    int16_t captured_index;  // in the opponent's list, -1 when none
    int16_t move_index;      // entry of the move in the move lists (ply_base + k)
};

extern MaterialCounts material;
extern StepResults step_result;

// Recounts piece_count from the board and sets both totals.
void count_material();

void save_snapshot(PlySnapshot& snapshot);
// Makes move k (1..move_count) of the current ply's list for side_to_move;
// the snapshot of this node must already be saved.
void make_step(int16_t k, StepUndo& undo);
// Takes back the step recorded in `undo`, made from the node of `snapshot`.
void unmake_step(const PlySnapshot& snapshot, const StepUndo& undo);

}  // namespace rules
