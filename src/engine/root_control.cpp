// Iterative deepening at the root, the clock and key watch in the tree,
// and the points where the thinking report is made.
#include "engine/root_control.h"

#include <cstdlib>

#include "engine/params.h"
#include "engine/search.h"
#include "engine/search_context.h"
#include "engine/search_hooks.h"
#include "platform/platform.h"
#include "rules/faults.h"
#include "rules/movegen.h"

namespace engine {

MoveSettings move_settings;
WallClock wall_clock;
SearchHooks search_hooks;

namespace {

constexpr int16_t KEY_CTRL_B = 2;
constexpr int16_t KEY_CTRL_F = 6;
constexpr int16_t KEY_ESC = 27;

inline int32_t elapsed_ticks(const SearchContext& c) {
    return read_clock_ticks() - c.root.search_start;
}

bool past_deadline() {
    return wall_clock.limit_ms != 0 && platform::clock_microseconds() >= wall_clock.deadline_us;
}

void act_on_key(SearchContext& c, int16_t key) {
    SearchState& s = c.search;
    if (key == KEY_CTRL_B) {
        move_settings.best_line_on = static_cast<int16_t>(1 - move_settings.best_line_on);
    } else if (key == KEY_CTRL_F || key == KEY_ESC) {
        c.params.iq_level = 0;
        s.stopped = 1;
        s.abort_state = 2;
        if (key == KEY_ESC) {
            s.frames[1].best_from = -1;
            s.abort_state = 1;
        }
    }
}

// The restore after an early stop must give a move of this position: a
// previous result that is not in the root list becomes its first move.
void make_previous_legal(SearchContext& c) {
    RootState& r = c.root;
    const rules::MoveList& m = rules::moves;
    for (int i = m.ply_base + 1; i <= m.ply_base + m.move_count; ++i) {
        if (m.move_from[i] == r.prev_from && m.move_step[i] == r.prev_step) return;
    }
    r.prev_from = m.move_from[m.ply_base + 1];
    r.prev_step = m.move_step[m.ply_base + 1];
}

// Step 2.3: one attempt and, after a failed window, the full-window one.
// Returns false when the whole iteration loop must end.
bool search_iteration(SearchContext& c) {
    SearchState& s = c.search;
    RootState& r = c.root;
    PlyFrame& root = s.frames[1];
    for (;;) {
        r.root_alpha = s.alpha;
        r.root_beta = s.beta;
        r.window_failed = 0;
        r.shown_line_head = 0;
        s.cut_floor = 1;
        const bool shallow = c.params.iq_level <= 30;
        s.pre_search_active = shallow ? 1 : 0;
        s.first_move_bonus = shallow ? 0 : 1;
        search_moves(c);
        if (s.abort_state == 1) return false;
        if (s.stopped) {
            if (root.best_from < 1) {
                root.best_score = r.prev_score;
                root.best_from = r.prev_from;
                root.best_step = r.prev_step;
            }
            return false;
        }
        if (c.params.window_size == 0 || r.window_failed == 0) return true;
        s.alpha = -FULL_WINDOW;
        s.beta = FULL_WINDOW;
    }
}

// A window bound kept inside the full window.
int16_t window_edge(int32_t v) {
    if (v > FULL_WINDOW) return FULL_WINDOW;
    if (v < -FULL_WINDOW) return -FULL_WINDOW;
    return static_cast<int16_t>(v);
}

// Steps 2.1 and 2.2. The clock is read for the report whether or not one
// is made, so a search times the same with or without a screen.
void begin_iteration(SearchContext& c) {
    SearchState& s = c.search;
    const int32_t elapsed = elapsed_ticks(c);
    if (search_hooks.iteration_begun) search_hooks.iteration_begun(elapsed);
    root_window(c, s.alpha, s.beta);
}

// Step 2.6: the fixed iterations of a test search. Returns false to end.
bool next_test_depth(SearchContext& c) {
    if (c.params.iq_level >= c.params.test_depth || c.search.abort_state == 2) return false;
    c.params.iq_level = static_cast<int16_t>(c.params.iq_level + 20);
    if (c.params.iq_level > c.params.test_depth)
        c.params.iq_level = static_cast<int16_t>(c.params.test_depth + 1);
    return true;
}

}  // namespace

void install_fault_reports() {
    const SearchHooks& h = search_hooks;
    if (h.missing_piece == nullptr && h.scan_failed == nullptr && h.move_list_full == nullptr)
        return;
    rules::faults.missing_piece = h.missing_piece;
    rules::faults.scan_failed = h.scan_failed;
    rules::faults.move_list_full = h.move_list_full;
}

void report_ply_overflow() {
    rules::report_move_list_full();
    std::abort();  // the report has ended the program
}

void check_time_and_keys(SearchContext& c) {
    RootState& r = c.root;
    if (r.hard_limit_ticks == 0) return;
    // Step 1, on the tick count as of the last clock read or keyboard poll:
    // one load, and never more than the 100 checks since the last poll old.
    const int32_t elapsed = static_cast<int32_t>(platform::recent_ticks()) - r.search_start;
    if (elapsed > r.hard_limit_ticks) {
        c.params.iq_level = 0;
        c.search.stopped = 1;
    }
    // Step 2; on the wall clock, its deadline in place of the keyboard.
    if (++r.poll_count > 100) {
        r.poll_count = 0;
        if (wall_clock.limit_ms != 0) {
            if (past_deadline()) {
                c.params.iq_level = 0;
                c.search.stopped = 1;
            }
            return;
        }
        if (!search_hooks.watch_keys || !search_hooks.read_key) {
            read_clock_ticks();  // what the keyboard poll does for the tick cache
            return;
        }
        act_on_key(c, search_hooks.read_key());
    }
}

void start_wall_clock(int32_t limit_ms) {
    wall_clock.limit_ms = limit_ms;
    if (limit_ms != 0) root_state.budget_ticks = root_state.hard_limit_ticks = UNLIMITED_TICKS;
    wall_clock.deadline_us = platform::clock_microseconds() + int64_t{limit_ms} * 1000;
}

void root_window(const SearchContext& c, int16_t& alpha, int16_t& beta) {
    alpha = -FULL_WINDOW;
    beta = FULL_WINDOW;
    if (c.params.iq_level > 50 && c.params.window_size != 0) {
        alpha = window_edge(c.root.prev_score - c.params.window_size);
        beta = window_edge(c.root.prev_score + c.params.window_size);
    }
}

int16_t iteration_over(int16_t percent_used, int16_t prev_score) {
    if (percent_used > 74) return 1;
    return prev_score > 30000 || prev_score < -30000 ? 1 : 0;
}

int16_t iteration_increment(int16_t percent_used) {
    static const int16_t limits[8] = {50, 40, 30, 25, 20, 15, 10, 5};
    static const int16_t steps[8] = {2, 1, 2, 2, 2, 2, 2, 2};
    int16_t sum = 0;
    for (int i = 0; i < 8; ++i) {
        if (percent_used < limits[i]) sum = static_cast<int16_t>(sum + steps[i]);
    }
    return sum;
}

void iterate_root(SearchContext& c) {
    SearchState& s = c.search;
    RootState& r = c.root;
    const PlyFrame& root = s.frames[1];
    make_previous_legal(c);
    // Step 1.
    c.params.iq_level = 20;
    for (;;) {
        // Steps 2.1 to 2.3.
        begin_iteration(c);
        if (!search_iteration(c)) return;
        // Step 2.4.
        r.prev_score = root.best_score;
        r.prev_from = root.best_from;
        r.prev_step = root.best_step;
        // Step 2.5.
        const int32_t elapsed = elapsed_ticks(c);
        r.percent_used = static_cast<int16_t>(int64_t{elapsed} * 100 / r.budget_ticks);
        // Step 2.6.
        if (c.params.test_depth != 0) {
            if (!next_test_depth(c)) return;
            continue;
        }
        // Steps 2.7 and 2.8.
        if (s.abort_state == 2 || iteration_over(r.percent_used, r.prev_score)) return;
        // Step 2.9.
        if (move_settings.infinite_time) {
            c.params.iq_level = static_cast<int16_t>(c.params.iq_level + 20);
            continue;
        }
        // Steps 2.10 and 2.11.
        if (c.params.iq_level >= 250) return;
        c.params.iq_level =
            static_cast<int16_t>(c.params.iq_level + iteration_increment(r.percent_used));
        if (elapsed < 0) return;
        c.params.iq_level = static_cast<int16_t>(c.params.iq_level + 7);
    }
}

int16_t root_time_exceeded(int32_t budget_ticks, int32_t elapsed, int16_t prev_score,
                           int16_t best_score, int16_t side) {
    int32_t drop = (int32_t{prev_score} - best_score) >> 1;
    if (side == rules::BLACK) drop = -drop;
    if (drop < 0) drop = 0;
    drop /= 10;
    if (drop > 2) drop += 1;
    if (drop > 29) drop = 29;
    return elapsed > int64_t{budget_ticks} * (drop + 18) / 18 ? 1 : 0;
}

int16_t root_time_exceeded(int32_t elapsed, int16_t prev_score, int16_t best_score, int16_t side) {
    return root_time_exceeded(root_state.budget_ticks, elapsed, prev_score, best_score, side);
}

void root_window(int16_t& alpha, int16_t& beta) {
    root_window(game_context, alpha, beta);
}

int16_t root_move_done(SearchContext& c, int16_t from, int16_t step, int16_t k) {
    const RootState& r = c.root;
    SearchState& s = c.search;
    const PlyFrame& root = s.frames[1];
    const int32_t elapsed = elapsed_ticks(c);
    // Step 1.
    if (search_hooks.root_move_reported && (elapsed > 17 || k == 1 || k == rules::moves.move_count))
        search_hooks.root_move_reported(elapsed, from, step, k);
    // Step 2.
    if (r.budget_ticks != 0 && elapsed > r.budget_ticks &&
        root_time_exceeded(r.budget_ticks, elapsed, r.prev_score, root.best_score,
                           rules::board.side_to_move)) {
        s.abort_state = 2;
        return 1;
    }
    if (past_deadline()) {
        s.abort_state = 2;
        return 1;
    }
    // Step 3.
    if (c.params.window_size != 0 &&
        (root.best_score <= r.root_alpha || root.best_score >= r.root_beta)) {
        c.root.window_failed = 1;
        return 1;
    }
    return 0;
}

}  // namespace engine
