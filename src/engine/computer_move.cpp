// The computer's move: budget, book or search per jump, report and play.
#include "engine/computer_move.h"

#include "book/book.h"
#include "console/keys.h"
#include "console/text.h"
#include "engine/evaluation.h"
#include "engine/param_apply.h"
#include "engine/params.h"
#include "engine/random.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "engine/transposition.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/movegen.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/platform/platform.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace engine {

MoveTiming move_timing;
MatchState match_state;

namespace {

constexpr int32_t INFINITE_TICKS = 999999999;

// Step 1: the parameter test's per-side setting and adjudication.
void parameter_test_prologue() {
    MatchState& t = match_state;
    swap_side_counters();
    apply_parameter(t.test_letter,
                    rules::board.side_to_move == rules::BLACK ? t.black_value : t.white_value);
    if (t.param_test != 1 || rules::game.record_count <= 150) return;
    rules::count_material();
    eval_state.positional_score = 0;
    const int16_t s = evaluate();
    if (s < -800) {
        ++t.black_wins;
    } else if (s > 800) {
        ++t.white_wins;
    } else {
        ++t.draws;
    }
    restart_test_game();
    // The restart hands the move to the other side for the main loop's switch,
    // but this call goes on to move in the new game: give the first move to
    // the side the record starts with, playing with its own value.
    rules::board.side_to_move = rules::game.start_side;
    apply_parameter(t.test_letter,
                    rules::board.side_to_move == rules::BLACK ? t.black_value : t.white_value);
}

// Step 2.
void prepare_screen() {
    screen::draw_panel();
    show_best_line_state();
    console::show_message("", screen::panel_row::notice);
    console::show_message("", screen::panel_row::hint);
    screen::set_text_colour(2);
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
    r.search_start = screen::read_ticks();
    s.alpha = r.root_alpha = -FULL_WINDOW;
    s.beta = r.root_beta = FULL_WINDOW;
    clear_killers();
    s.abort_state = 0;
}

namespace {

// Step 5.2: true when the book's move is taken without a search.
bool book_answer() {
    book::probe.book_move = 0;
    if (params.book_on == 0) return false;
    book::probe_book();
    if (book::probe.book_move == 0) return false;
    rules::Square f = 0;
    rules::Square t = 0;
    const bool numbered = book::book_move_cells(book::probe.book_move, f, t);
    PlyFrame& root = search_state.frames[1];
    root.best_from = f;
    root.best_step = static_cast<int16_t>(t - f);
    root.best_score = 0;
    if (numbered && rules::find_legal_move(f, t) != 0) {
        if (console::read_whole_key() == console::keys::ESC) search_state.abort_state = 1;
        return true;
    }
    screen::sweep();
    console::show_message("Bad Book!", screen::panel_row::notice);
    return false;
}

// Step 5.4: true when the game is over at this position.
bool game_over() {
    const int16_t* count = rules::material.piece_count;
    const bool race_won =
        rules::variant.rule_mode == rules::KingRace && (count[3] != 0 || count[5] != 0);
    if (rules::moves.move_count != 0 && !race_won) return false;
    const int16_t winner = rules::check_game_end();
    screen::sweep();
    if (match_state.param_test) {
        if (winner == 2) ++match_state.white_wins;
        if (winner == 1) ++match_state.black_wins;
        restart_test_game();
    }
    return true;
}

// Step 5.5: ESC gives the same side the move again.
void abandon_move() {
    rules::game_counters.auto_play = 0;
    rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
    screen::warble();
    while (console::read_whole_key() == console::keys::ESC) {
    }
}

// Step 5.6.
void account_time() {
    MoveTiming& m = move_timing;
    m.search_ticks = screen::read_ticks() - root_state.search_start;
    m.move_time = static_cast<int32_t>(int64_t{m.search_ticks} * 10 / 182);
    if (move_settings.tenths_mode) m.move_time *= 10;
    rules::game_counters.time_used += m.move_time;
}

// Step 5.8.
void report_move(int16_t from, int16_t step, int16_t score) {
    screen::set_text_colour(2);
    console::show_message("#Mov: ", 5);
    console::put_int(static_cast<int16_t>(rules::game_counters.moves_made + 1));
    console::show_message("#Sec: ", 6);
    console::put_number(rules::game_counters.time_used);
    console::show_message("Sec: ", 7);
    console::put_number(move_timing.move_time);
    console::show_message("Pos: ", 8);
    console::put_number(static_cast<int32_t>(eval_state.node_count));
    screen::set_text_colour(7);
    console::show_message("Best: ", 9);
    screen::put_move_text(from, step);
    console::put_char(' ');
    console::show_message("Eval: ", 10);
    console::put_int(score);
    console::show_message("", 11);
}

// Step 5.9.
void print_analysis(int16_t from, int16_t step, int16_t score) {
    console::set_output_mode(console::printer);
    root_state.shown_line_head = 0;
    console::put_char(15);
    screen::put_move_text(from, step);
    console::put_string("  (");
    show_best_line();
    console::put_string(", Eval ");
    console::put_int(score);
    console::put_string(")\n");
    console::set_output_mode(console::screen);
}

}  // namespace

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
    if (move_settings.infinite_time) r.budget_ticks = r.hard_limit_ticks = INFINITE_TICKS;
}

void computer_move() {
    // Steps 1 to 4.
    if (match_state.param_test == 1) parameter_test_prologue();
    prepare_screen();
    set_time_budget();
    build_root_list();
    // Step 5. One pass per jump.
    for (;;) {
        reset_search_control();
        if (!book_answer()) {
            book::probe.book_move = 0;
            start_search();
            if (game_over()) return;
        }
        if (search_state.abort_state == 1) {
            abandon_move();
            return;
        }
        account_time();
        const PlyFrame& root = search_state.frames[1];
        const int16_t from = root.best_from;
        const int16_t step = root.best_step;
        report_move(from, step, root.best_score);
        if (move_settings.analysis_print == 1) print_analysis(from, step, root.best_score);
        if (rules::make_game_move(from, static_cast<int16_t>(from + step), 1) == 1) {
            console::put_string("BUG! Illegal comp move ??\n");
            platform::exit_program(0);
        }
        if (rules::step_result.continue_jump != 1 || rules::step_result.crowned_count != 0) break;
    }
    // Step 6.
    ++rules::game_counters.moves_made;
}

void swap_side_counters() {
    rules::GameCounters& g = rules::game_counters;
    MatchState& t = match_state;
    const int16_t moves = g.moves_made;
    g.moves_made = t.other_moves_made;
    t.other_moves_made = moves;
    const int32_t time = g.time_used;
    g.time_used = t.other_time_used;
    t.other_time_used = time;
}

void restart_test_game() {
    MatchState& t = match_state;
    rules::BoardState& b = rules::board;
    // Steps 1 and 2.
    screen::set_text_colour(10);
    console::set_cursor(1, 1);
    console::put_text_int("W.Win", t.white_wins);
    console::put_text_int(" Drawn", t.draws);
    console::put_text_int(" B.win", t.black_wins);
    screen::wait_ticks(50);
    // Step 3.
    rules::setup_board(1);
    if (random_draw() & 1) b.side_to_move = rules::WHITE;
    // Step 4. One man of each side leaves.
    const int16_t men = rules::variant.men_per_side > 0 ? rules::variant.men_per_side : 1;
    const int16_t black_number = static_cast<int16_t>(random_draw() % men + 1);
    b.cells[b.number_square[black_number]] = rules::EMPTY;
    const int16_t white_number =
        static_cast<int16_t>(b.square_count + 1 - (random_draw() % men + 1));
    if (white_number >= 1) b.cells[b.number_square[white_number]] = rules::EMPTY;
    // Steps 5 to 8.
    screen::draw_board();
    rules::game_counters.auto_play = 1;
    rules::snapshot_start();
    rules::game.start_side = b.side_to_move;
    rules::game.starts_initial = 0;
    t.other_moves_made = 0;
    t.other_time_used = 0;
    b.side_to_move = rules::other_side(b.side_to_move);
}

void show_best_line_state() {
    console::channel.column = 0;
    console::set_cursor(1, screen::video.text_rows);
    screen::set_text_colour(2);
    console::put_string(move_settings.best_line_on ? "Best-line ON. (CTRL-B disables)"
                                                   : "Best-line OFF. (CTRL-B enables)");
    while (console::channel.column < 79) console::put_char(' ');
}

}  // namespace engine
