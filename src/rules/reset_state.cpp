// The rules' records back to their start values.
#include "rules/reset_state.h"

#include "rules/board.h"
#include "rules/faults.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/move_display.h"
#include "rules/movegen.h"
#include "rules/movegen_bits.h"
#include "rules/positional_score.h"

namespace rules {

void reset_state() {
    variant = Variant{};
    board = BoardState{};
    game = GameRecord{};
    game_counters = GameCounters{};
    material = MaterialCounts{};
    step_result = StepResults{};
    pieces = PieceLists{};
    moves = MoveList{};
    occupancy = Occupancy{};
    positional = PositionalScore{};
    faults = RuleFaults{};
    move_display = MoveDisplay{};
}

}  // namespace rules
