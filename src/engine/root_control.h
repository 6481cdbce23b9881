// Root iteration and search control: the time budget of the current move,
// iterative deepening with the root window, the clock and key watch inside
// the tree, and when the progress report is made (through search_hooks.h).
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace engine {

// The BIOS tick count, about 18.2 per second, as the game reads it.
inline int32_t read_clock_ticks() {
    return static_cast<int32_t>(platform::bios_ticks());
}

// A tick budget and hard limit no move reaches: thinking until stopped
// (Ctrl-E), or until the wall clock's deadline.
constexpr int32_t UNLIMITED_TICKS = 999999999;

struct RootState {
    int32_t budget_ticks = 0;      // 0: no budget, no iteration, no watch
    int32_t hard_limit_ticks = 0;  // the tree stops past this
    int32_t search_start = 0;
    int16_t poll_count = 0;
    int16_t prev_score = 0;  // last completed iteration; kept between moves
    int16_t prev_from = 0;
    int16_t prev_step = 0;
    int16_t root_alpha = -32767;
    int16_t root_beta = 32767;
    int16_t window_failed = 0;
    int16_t percent_used = 0;
    uint16_t shown_line_head = 0;  // first move of the best line as last written
};

// Switches of the computer move, toggled by the main loop's keys.
struct MoveSettings {
    int16_t tenths_mode = 0;     // Ctrl-G: time per move in tenths of a second
    int16_t infinite_time = 0;   // Ctrl-E: think until stopped
    int16_t analysis_print = 0;  // Ctrl-S: print an analysis line per move
    int16_t best_line_on = 0;    // Ctrl-B, also from inside the search
};

// A limit in milliseconds of wall time for the whole move, in place of the
// tick budget, for the command-line tools: the tree stops at the deadline
// and the keyboard is not read. Off (0) in the game and the parameter test.
struct WallClock {
    int32_t limit_ms = 0;
    int64_t deadline_us = 0;  // on platform::clock_microseconds
};

// The game's root records: game_context's (engine/search_context.h).
extern RootState& root_state;

struct SearchContext;
extern MoveSettings move_settings;
extern WallClock wall_clock;

// Starts the limit for the coming move (every jump of it), after
// set_time_budget: the tick budget becomes unlimited, so the iterations
// deepen until the deadline (or a forced result, or IQ 250). 0 switches the
// wall clock off and leaves the budget alone.
void start_wall_clock(int32_t limit_ms);

// Called at every interior node within the horizon: the hard limit, and the
// keyboard every 101st time (Ctrl-B, Ctrl-F, ESC) through
// search_hooks.read_key unless search_hooks.watch_keys is 0.
void check_time_and_keys(SearchContext& c);
// Iterative deepening at the root, once the root frame is in place.
void iterate_root(SearchContext& c);
// After root move k (from, step): report (search_hooks), root time check,
// window check.
// Returns 1 when the root move loop must end now.
int16_t root_move_done(SearchContext& c, int16_t from, int16_t step, int16_t k);

// The decisions of the iteration, kept apart so they can be checked alone.
// The stop rule of the root time check: 1 when elapsed has passed the
// budget stretched by how much the score has fallen for the side to move.
int16_t root_time_exceeded(int32_t budget_ticks, int32_t elapsed, int16_t prev_score,
                           int16_t best_score, int16_t side);
// The same with root_state's budget.
int16_t root_time_exceeded(int32_t elapsed, int16_t prev_score, int16_t best_score, int16_t side);
// The window an iteration starts with: full up to iq_level 50 or without a
// window size, else window_size either side of prev_score.
void root_window(const SearchContext& c, int16_t& alpha, int16_t& beta);
// The same with game_context's parameters and previous score.
void root_window(int16_t& alpha, int16_t& beta);
// Steps 7 and 8 of an iteration: 1 when three quarters of the budget are
// used or a forced result (beyond +-30000) has been found.
int16_t iteration_over(int16_t percent_used, int16_t prev_score);
// How many depth units the next iteration adds after one that used
// percent_used of the budget.
int16_t iteration_increment(int16_t percent_used);

}  // namespace engine
