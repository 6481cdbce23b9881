// Choosing and playing the computer's whole move, with no screen or keys.
#include "engine/choose_move.h"

#include "engine/book_hooks.h"
#include "engine/evaluation.h"
#include "engine/params.h"
#include "engine/root_control.h"
#include "engine/transposition.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/movegen.h"

namespace engine {

BookHooks book_hooks;
MoveTiming move_timing;

namespace {

void forget_book_answer() {
    if (book_hooks.forget) book_hooks.forget();
}

// The book's move for this hop: true when it is taken without a search
// (search_state.abort_state is then 1 if the watch abandons it).
bool book_answer(const MoveWatch& watch) {
    forget_book_answer();
    if (params.book_on == 0 || !book_hooks.probe) return false;
    rules::Square f = 0;
    rules::Square t = 0;
    const int16_t found = book_hooks.probe(f, t);
    if (found == 0) return false;
    const bool numbered = found == 1;
    PlyFrame& root = search_state.frames[1];
    root.best_from = f;
    root.best_step = static_cast<int16_t>(t - f);
    root.best_score = 0;
    if (numbered && rules::find_legal_move(f, t) != 0) {
        if (watch.book_move_taken && watch.book_move_taken()) search_state.abort_state = 1;
        return true;
    }
    if (watch.book_move_refused) watch.book_move_refused();
    return false;
}

// No move for the side to move, or (King-Race) a king on the board.
bool game_over_here() {
    const int16_t* count = rules::material.piece_count;
    const bool race_won =
        rules::variant.rule_mode == rules::KingRace && (count[3] != 0 || count[5] != 0);
    return rules::moves.move_count == 0 || race_won;
}

// The first hop's figures and line, and every hop's share of the totals.
void record_hop(ChosenMove& m, bool from_book, int16_t from, int16_t to, int32_t ticks) {
    const bool searched = !from_book && eval_state.node_count > 0;
    m.ticks += ticks;
    if (!from_book) {
        m.nodes += eval_state.node_count;
        if (eval_state.max_ply_reached > m.max_ply) m.max_ply = eval_state.max_ply_reached;
    }
    if (m.hops != 0) return;
    const SearchState& s = search_state;
    m.score = s.frames[1].best_score;
    m.book = from_book;
    m.iq_level = params.iq_level;
    m.line_length = 0;
    if (!searched) {
        m.line[m.line_length++] = static_cast<uint16_t>(from | to << 8);
        return;
    }
    for (int k = 1; k < s.line_length && s.best_line[1][k] != 0; ++k)
        m.line[m.line_length++] = s.best_line[1][k];
}

}  // namespace

void build_root_list() {
    rules::step_result.continue_jump = 0;
    rules::reset_move_lists();
    rules::build_piece_lists();
    rules::moves.capture_found = 0;
    rules::generate_moves();
    rules::count_material();
}

void reset_search_control() {
    SearchState& s = search_state;
    RootState& r = root_state;
    s.stopped = 0;
    r.poll_count = 0;
    r.search_start = read_clock_ticks();
    s.alpha = r.root_alpha = -FULL_WINDOW;
    s.beta = r.root_beta = FULL_WINDOW;
    clear_killers();
    s.abort_state = 0;
}

void set_time_budget() {
    RootState& r = root_state;
    const rules::GameCounters& g = rules::game_counters;
    const int64_t t = params.time_per_move;
    // Step 3.1.
    int64_t budget = t * 182 / 10;
    if (move_settings.tenths_mode) budget /= 10;
    // Step 3.2.
    rules::count_material();
    set_hash_threshold();
    // Step 3.3.
    if (g.moves_made != 0 && t != 0) {
        int64_t target = 2 * (g.moves_made * t - g.time_used) + 9 * t;
        if (target < 7 * t) target = 7 * t;
        if (target > 20 * t) target = 20 * t;
        if (move_settings.tenths_mode) target /= 10;
        budget = target * 182 / 100;
    }
    r.budget_ticks = static_cast<int32_t>(budget);
    // Step 3.4 and 3.5.
    r.hard_limit_ticks = static_cast<int32_t>(budget * 5 / 2);
    if (move_settings.infinite_time) r.budget_ticks = r.hard_limit_ticks = UNLIMITED_TICKS;
}

ChosenMove choose_move(const MoveLimit& limit, const MoveWatch* watch) {
    static const MoveWatch no_watch;
    const MoveWatch& w = watch != nullptr ? *watch : no_watch;
    if (limit.iq_level >= 0) {
        params.time_per_move = 0;
        params.iq_level = limit.iq_level;
    }
    // Steps 3 and 4. The wall clock only when asked for, or to switch off
    // one a previous move started.
    set_time_budget();
    if (limit.wall_ms > 0 || wall_clock.limit_ms != 0) start_wall_clock(limit.wall_ms);
    build_root_list();
    // Step 5. One pass per hop.
    ChosenMove m;
    for (;;) {
        reset_search_control();
        const bool from_book = book_answer(w);
        if (!from_book) {
            forget_book_answer();
            start_search();
            if (game_over_here()) {
                m.outcome = MoveOutcome::game_over;
                return m;
            }
        }
        if (search_state.abort_state == 1) {
            m.outcome = MoveOutcome::abandoned;
            return m;
        }
        const int32_t ticks = read_clock_ticks() - root_state.search_start;
        const PlyFrame& root = search_state.frames[1];
        const int16_t from = root.best_from;
        const int16_t step = root.best_step;
        const auto to = static_cast<int16_t>(from + step);
        record_hop(m, from_book, from, to, ticks);
        if (w.hop_chosen) w.hop_chosen(from, step, root.best_score, ticks);
        if (m.hops + 1 < MOVE_PATH_SIZE) {  // a move has far fewer hops than that
            m.path[m.hops] = from;
            m.path[m.hops + 1] = to;
        }
        if (rules::make_game_move(from, to, w.display) == 1) {
            m.outcome = MoveOutcome::illegal;
            return m;
        }
        ++m.hops;
        if (rules::step_result.continue_jump != 1 || rules::step_result.crowned_count != 0) {
            m.outcome = MoveOutcome::played;
            return m;
        }
    }
}

}  // namespace engine
