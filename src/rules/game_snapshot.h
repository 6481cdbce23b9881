// One copy of the game in play, taken whole and put back whole.
#pragma once

#include "rules/board.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/make_step.h"

namespace rules {

// Everything a replay of a record (the game's own or a PDN game's) changes
// of the game in play: the variant, the position, the record with its start
// and comment, the game's counters and the last step's results. It holds the
// whole record: keep one in static storage, not on the stack.
struct GameSnapshot {
    Variant variant;
    BoardState board;
    GameRecord game;
    GameCounters counters;
    StepResults step;

    // Copies the game in play.
    void take();
    // Puts the copied game back in play.
    void restore() const;
};

}  // namespace rules
