// The panel rows and the bottom row written while the computer thinks.
#include "screen/search_panel.h"

#include "console/text.h"
#include "engine/evaluation.h"
#include "engine/params.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "engine/search_hooks.h"
#include "rules/board.h"
#include "screen/panel.h"
#include "screen/video.h"

namespace screen {

using engine::eval_state;
using engine::move_settings;
using engine::params;
using engine::root_state;
using engine::search_state;

namespace {

inline int32_t whole_seconds(int32_t ticks) {
    return static_cast<int32_t>(int64_t{ticks} * 10 / 182);
}

// The level and the seconds so far, as each iteration begins.
void show_iteration(int32_t elapsed) {
    console::show_message_int("IQ:", params.iq_level, panel_row::iq);
    console::show_message_int("Sec : ", static_cast<int16_t>(whole_seconds(elapsed)),
                              panel_row::progress_first);
}

// Rows 7 to 12 and the best line after a root move. The rows are written
// from the panel column without clearing; trailing spaces cover old digits.
void show_progress(int32_t elapsed, int16_t from, int16_t step, int16_t k) {
    const engine::PlyFrame& root = search_state.frames[1];
    console::show_at_row("Sec : ", 7);
    console::put_number(whole_seconds(elapsed));
    console::put_string("    ");
    console::show_at_row("Pos :", 8);
    console::put_number(static_cast<int32_t>(eval_state.node_count));
    console::put_string("    ");
    console::show_at_row("Best: ", 9);
    put_move_text(root.best_from, root.best_step);
    console::put_char(' ');
    console::show_at_row("Eval: ", 10);
    console::put_int(root.best_score);
    console::put_string("     ");
    console::set_cursor(1, video.text_rows);
    show_best_line();
    console::show_at_row("(", 11);
    console::put_int(k);
    console::put_string(":");
    put_move_text(from, step);
    console::put_string(")");
    console::show_at_row("Max :", 12);
    console::put_int(static_cast<int16_t>(eval_state.max_ply_reached));
    console::put_string(" Ply  ");
}

}  // namespace

void install_search_panel() {
    engine::search_hooks.iteration_begun = show_iteration;
    engine::search_hooks.root_move_reported = show_progress;
}

void show_best_line() {
    engine::RootState& r = root_state;
    const engine::SearchState& s = search_state;
    // Steps 1 and 2.
    if (move_settings.best_line_on == 0) return;
    const uint16_t* line = s.best_line[1];
    if (line[1] == r.shown_line_head) return;
    r.shown_line_head = line[1];
    // Step 3.
    int k = 1;
    for (; k < s.line_length && line[k] != 0; ++k) {
        console::channel.column = 0;
        console::put_int(rules::board.square_number[line[k] & 255]);
        console::put_int(rules::board.square_number[line[k] >> 8]);
        console::pad_to_column(5);
    }
    // Step 4.
    for (; k < s.line_length; ++k) console::put_string("     ");
}

}  // namespace screen
