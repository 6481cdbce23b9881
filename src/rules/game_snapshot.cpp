// The game in play copied and put back.
#include "rules/game_snapshot.h"

namespace rules {

void GameSnapshot::take() {
    variant = rules::variant;
    board = rules::board;
    game = rules::game;
    counters = game_counters;
    step = step_result;
}

void GameSnapshot::restore() const {
    rules::variant = variant;
    rules::board = board;
    rules::game = game;
    game_counters = counters;
    step_result = step;
}

}  // namespace rules
