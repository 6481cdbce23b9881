// The side panel: title and maker banners, game mode, level, time, side to
// move, cursor square and key hints; the toggle line and the move writers.
#include "screen/panel.h"

#include "console/text.h"
#include "engine/params.h"
#include "rules/board.h"
#include "rules/move_text.h"
#include "screen/board_draw.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace screen {

PanelLinks panel_links;

namespace {

// The number of a cell, 0 for an unplayable one or one outside the board.
int16_t number_of(int cell) {
    return cell >= 0 && cell < rules::BOARD_CELLS ? rules::board.square_number[cell] : 0;
}

// A banner line, cut at the right edge of the screen: on a 10-column board
// in cga the panel starts at column 64 and a whole line would wrap onto the
// board's top-left corner. Only trailing spaces are lost.
void put_banner_line(const char* line, int16_t row) {
    int16_t column = console::text.panel_column;
    console::set_cursor(column, row);
    // The vga banner starts at byte column panel_column, teletype text one
    // column further left.
    int room = (video.video_mode == vga ? 80 : 81) - column;
    for (int i = 0; line[i] && i < room; ++i) gfx_put_char(static_cast<uint8_t>(line[i]));
}

void draw_banners() {
    // Step 1. The title, shadowed white on colour 3 in vga.
    set_text_colour(3);
    view.banner_colour = 19;
    put_banner_line("     T A V R O     ", panel_row::title);
    // Step 2. The maker line in the same style.
    put_banner_line("  tavro  draughts  ", panel_row::maker);
}

// Step 3. Every text is eleven characters, so each covers the last.
void draw_game_mode() {
    set_text_colour(12);
    const char* mode = "           ";
    if (panel_links.two_player) {
        mode = "Two Player!";
    } else if (rules::variant.rule_mode == rules::Kamikazi) {
        mode = "Kamikazi!  ";
    } else if (rules::variant.rule_mode == rules::KingRace) {
        mode = "King Race! ";
    }
    console::show_at_row(mode, panel_row::game_mode);
}

// Steps 4 to 6.
void draw_level_and_time() {
    int16_t column = console::text.panel_column;
    set_text_colour(10);
    console::set_cursor(column, panel_row::iq);
    console::put_text_int("IQ:", engine::params.iq_level);
    console::put_string("    ");
    console::set_cursor(column, panel_row::time);
    if (panel_links.infinite_time) {
        console::put_string("Infinite!     ");
    } else {
        console::put_text_number("Time:", engine::params.time_per_move);
        console::put_string(" (+/-)  ");
    }
    console::show_at_row("F1 for SHOW/PASS.", panel_row::help_show);
    console::show_at_row("F10 for HELP.", panel_row::help_keys);
}

// Steps 7 and 8.
void draw_side_and_cursor() {
    set_text_colour(15);
    console::set_cursor(console::text.panel_column, panel_row::side);
    console::put_string(rules::board.side_to_move == rules::WHITE ? "WHITE move." : "BLACK move.");
    set_text_colour(14);
    console::show_at_row("Cursor:", panel_row::cursor);
    int16_t column = panel_links.cursor_column, row = panel_links.cursor_row;
    put_square_name(column, row);
    int16_t number = number_of(row * rules::board.stride + column);
    if (number != 0) {
        console::put_text_int("=", number);
        console::put_char(' ');
    } else {
        console::put_string("    ");  // covers a previous "=NN "
    }
}

}  // namespace

void draw_panel() {
    draw_banners();
    draw_game_mode();
    draw_level_and_time();
    draw_side_and_cursor();
}

void show_toggle(const char* label, int16_t value) {
    set_text_colour(12);
    console::show_message(label, panel_row::notice);
    console::put_string(value ? "On" : "Off");
    beep();
}

void put_square_name(int16_t column, int16_t row) {
    console::put_char(static_cast<int16_t>(64 + column));
    console::put_int(row);
    console::put_char(' ');
}

void put_move_text(int16_t from, int16_t offset) {
    console::channel.column = 0;
    char text[rules::MOVE_TEXT_SIZE];
    rules::write_step_text(text, sizeof text, from, offset, false);
    console::put_string(text);
    console::pad_to_column(5);
}

}  // namespace screen
