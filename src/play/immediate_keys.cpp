// The keys the main loop acts on at once while it waits: engine switches,
// the material line, the opening book's load and save, and the parameter
// test.
#include "book/book.h"
#include "console/book_commands.h"
#include "console/keys.h"
#include "console/text.h"
#include "engine/params.h"
#include "engine/root_control.h"
#include "play/command_keys.h"
#include "play/computer_move.h"
#include "play/param_test.h"
#include "rules/make_step.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace play {

namespace {

int16_t flipped(int16_t value) {
    return static_cast<int16_t>(1 - value);
}

void toggle_infinite_time() {
    engine::MoveSettings& m = engine::move_settings;
    m.infinite_time = flipped(m.infinite_time);
    screen::panel_links.infinite_time = m.infinite_time;
    screen::show_toggle("Infinite ", m.infinite_time);
    screen::draw_panel();
}

void toggle_forward_prune() {
    engine::EngineParams& p = engine::params;
    p.forward_prune = flipped(p.forward_prune);
    console::show_message(p.forward_prune ? "Standard play" : "Problem solve", 12);
    screen::set_text_colour(12);
    screen::beep();
}

// Row text_rows - 1 from column 1, in colour 2.
void show_material_line() {
    screen::set_text_colour(2);
    console::set_cursor(1, static_cast<int16_t>(screen::video.text_rows - 1));
    rules::count_material();
    console::put_text_int("White=", rules::material.white_total);
    console::put_text_int(", Black=", rules::material.black_total);
    console::put_string(" pieces. Book=");
    console::put_string(book::book.book_file_name);
    console::put_text_int(", size = ", book::book.book_size);
}

// Z: the parameter test's questions, then the board with the test setting
// on row 1. A started match becomes the F3 command, so the wait ends and
// the first move is played in this pass. The panel is drawn here too, as
// after a refused question no pass would draw it before the next command.
void parameter_test_key(int16_t& key) {
    if (start_parameter_test() == 1) key = console::keys::F3;
    screen::enter_graphics();
    screen::draw_board();
    screen::draw_panel();
    const MatchState& t = match_state;
    if (t.test_letter == 0) return;
    screen::set_text_colour(3);
    console::set_cursor(23, 1);
    console::put_string("Param./");
    console::put_char(t.test_letter);
    console::put_text_int(" White=", t.white_value);
    console::put_text_int(", Black=", t.black_value);
}

}  // namespace

void run_immediate_key(int16_t& key) {
    engine::MoveSettings& m = engine::move_settings;
    switch (key) {
        case 5:  // CTRL-E
            toggle_infinite_time();
            break;
        case 4:  // CTRL-D
            engine::params.book_on = flipped(engine::params.book_on);
            screen::show_toggle("Book ", engine::params.book_on);
            break;
        case 7:  // CTRL-G
            m.tenths_mode = flipped(m.tenths_mode);
            screen::show_toggle("Tenths ", m.tenths_mode);
            break;
        case 25:  // CTRL-Y
            show_material_line();
            break;
        case 24:  // CTRL-X
            toggle_forward_prune();
            break;
        case 12:  // CTRL-L
            if (book::book.book_tag >= 0) console::load_book_command();
            break;
        case 26:  // CTRL-Z
            if (book::book.book_tag >= 0) console::save_book_command();
            break;
        case 'Z':
            parameter_test_key(key);
            break;
        default:
            break;
    }
}

}  // namespace play
