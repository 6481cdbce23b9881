// The computer move driver of the window: the move chosen by choose_move
// (the time budget, the book and the search for each jump, the game move)
// with the panel, the report, the analysis line and the keys around it;
// with the auto-play match tally and the parameter test's game restarts.
#pragma once

#include <cstdint>

namespace play {

// Auto-play matches of the parameter test.
struct MatchState {
    int16_t param_test = 0;  // 1: a parameter test match is running
    int16_t test_letter = 0;
    int16_t white_value = 0;
    int16_t black_value = 0;
    int16_t white_wins = 0;
    int16_t draws = 0;
    int16_t black_wins = 0;
    int16_t other_moves_made = 0;  // the counters of the side not to move
    int32_t other_time_used = 0;
};

extern MatchState match_state;

// One complete move (every jump) for side_to_move; the caller switches the
// side afterwards. No move is made at the end of the game or on ESC.
void computer_move();
// Next game of an auto-play match, from a randomised start
// (engine/randomised_start.h).
void restart_test_game();
void swap_side_counters();
// "Best-line ON. (CTRL-B disables)" or OFF on the bottom row.
void show_best_line_state();

}  // namespace play
