// The computer's move in the window: the chosen move with the panel, the
// report, the analysis line and the keys around it.
#include "play/computer_move.h"

#include "console/keys.h"
#include "console/text.h"
#include "engine/choose_move.h"
#include "engine/evaluation.h"
#include "engine/param_apply.h"
#include "engine/params.h"
#include "engine/randomised_start.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "platform/platform.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/movegen.h"
#include "rules/positional_score.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/search_panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace play {

using engine::apply_parameter;
using engine::move_settings;
using engine::move_timing;
using engine::MoveTiming;

MatchState match_state;

namespace {

// Step 1: the parameter test's per-side setting and adjudication.
void parameter_test_prologue() {
    MatchState& t = match_state;
    swap_side_counters();
    apply_parameter(t.test_letter,
                    rules::board.side_to_move == rules::BLACK ? t.black_value : t.white_value);
    if (t.param_test != 1 || rules::game.record_count <= 150) return;
    rules::count_material();
    rules::positional.score = 0;
    const int16_t s = engine::evaluate();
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

// Step 5.2: a legal book move is taken unless ESC is the key read then.
bool book_key_abandons() {
    return console::read_whole_key() == console::keys::ESC;
}

void book_move_refused() {
    screen::sweep();
    console::show_message("Bad Book!", screen::panel_row::notice);
}

// Step 5.4: the game is over at this position.
void announce_game_end() {
    const int16_t winner = rules::check_game_end();
    screen::sweep();
    if (match_state.param_test) {
        if (winner == 2) ++match_state.white_wins;
        if (winner == 1) ++match_state.black_wins;
        restart_test_game();
    }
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
void account_time(int32_t ticks) {
    MoveTiming& m = move_timing;
    m.search_ticks = ticks;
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
    console::put_number(static_cast<int32_t>(engine::eval_state.node_count));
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
    engine::root_state.shown_line_head = 0;
    console::put_char(15);
    screen::put_move_text(from, step);
    console::put_string("  (");
    screen::show_best_line();
    console::put_string(", Eval ");
    console::put_int(score);
    console::put_string(")\n");
    console::set_output_mode(console::screen);
}

// Steps 5.6 to 5.9, before each hop is played.
void report_hop(int16_t from, int16_t step, int16_t score, int32_t ticks) {
    account_time(ticks);
    report_move(from, step, score);
    if (move_settings.analysis_print == 1) print_analysis(from, step, score);
}

// The window's share of the choice: the book's key, the notice, the report
// and the animated hops.
const engine::MoveWatch WINDOW_WATCH = {book_key_abandons, book_move_refused, report_hop, 1};

}  // namespace

void computer_move() {
    // Steps 1 and 2.
    if (match_state.param_test == 1) parameter_test_prologue();
    prepare_screen();
    // Steps 3 to 5.
    const engine::ChosenMove m = engine::choose_move(engine::MoveLimit{}, &WINDOW_WATCH);
    switch (m.outcome) {
        case engine::MoveOutcome::game_over:
            announce_game_end();
            return;
        case engine::MoveOutcome::abandoned:
            abandon_move();
            return;
        case engine::MoveOutcome::illegal:
            console::put_string("BUG! Illegal comp move ??\n");
            platform::exit_program(0);
        case engine::MoveOutcome::played:
            break;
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
    // Steps 3 and 4, and the record's start of steps 6 to 8.
    engine::lay_out_randomised_start();
    // Steps 5 to 8.
    screen::draw_board();
    rules::game_counters.auto_play = 1;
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

}  // namespace play
