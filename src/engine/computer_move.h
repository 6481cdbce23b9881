// The computer move driver of the window: the move chosen by choose_move
// (the time budget, the book and the search for each jump, the game move)
// with the panel, the report, the analysis line and the keys around it;
// with the auto-play match tally and the parameter test's game restarts.
#pragma once

#include <cstdint>

#include "engine/choose_move.h"

namespace engine {

struct MoveTiming {
    int32_t move_time = 0;     // last search, in the time-per-move unit
    int32_t search_ticks = 0;  // last search, in clock ticks ("Last" in the listing)
};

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

extern MoveTiming move_timing;
extern MatchState match_state;

// One complete move (every jump) for side_to_move; the caller switches the
// side afterwards. No move is made at the end of the game or on ESC.
void computer_move();
// Next game of an auto-play match, from a randomised start.
void restart_test_game();
// The randomised start itself, drawing nothing: the initial position, a
// random side to move and one random man of each side taken off, with the
// record starting on it. tavro match starts its games the same way.
void lay_out_randomised_start();
void swap_side_counters();
// "Best-line ON. (CTRL-B disables)" or OFF on the bottom row.
void show_best_line_state();

}  // namespace engine
