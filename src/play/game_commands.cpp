// The main loop's game commands: the human and computer moves, auto-play,
// replay, undo, comment, new game, show moves and numbers, help, the game
// files, the listings and printouts, and the book tools.

#include <cstring>

#include "console/book_commands.h"
#include "console/file_access.h"
#include "console/game_file.h"
#include "console/keys.h"
#include "console/listing.h"
#include "console/pdn_files.h"
#include "console/text.h"
#include "play/command_handlers.h"
#include "play/computer_move.h"
#include "play/human_move.h"
#include "play/main_loop.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/movegen.h"
#include "screen/board_draw.h"
#include "screen/help.h"
#include "screen/menu.h"
#include "screen/mouse.h"
#include "screen/notice.h"
#include "screen/panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace play {

namespace {

void switch_side() {
    rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
}

void blank_rows(int16_t first, int16_t second) {
    console::show_message("", first);
    console::show_message("", second);
}

void redraw_screen() {
    screen::enter_graphics();
    screen::draw_board();
}

// The file prompt of save, load and view on row 20; false when no name was typed.
// The row is blanked after the answer: the cursor line written over it later
// is shorter than a prompt with a long name.
bool ask_file_name(const char* prompt) {
    screen::set_text_colour(12);
    console::show_message(prompt, 20);
    screen::sweep();
    console::read_line(loop_state.line_buffer, LINE_BUFFER_LENGTH);
    console::show_message("", 20);
    return loop_state.line_buffer[0] != '\0';
}

}  // namespace

void play_human_move(int16_t&) {
    if (rules::check_game_end() != 0 || enter_human_move() != 1) return;
    switch_side();
    if (screen::panel_links.two_player == 0) {
        computer_move();
        switch_side();
    }
}

void replay_game(int16_t&) {
    rules::replay_record(1);
    blank_rows(16, 17);
}

void edit_comment(int16_t&) {
    screen::enter_graphics();
    console::put_string("Previous Comment:\n");
    console::put_string(rules::game.game_comment);
    console::put_string("\n\nEnter/Edit Comment:\n");
    // ESC abandons the edit: the comment stays as it was rather than being lost.
    char previous[sizeof rules::game.game_comment];
    std::memcpy(previous, rules::game.game_comment, sizeof previous);
    if (console::edit_line(rules::game.game_comment, rules::GAME_COMMENT_LENGTH) ==
        console::keys::ESC) {
        std::memcpy(rules::game.game_comment, previous, sizeof previous);
    }
    redraw_screen();
}

void save_command(int16_t&) {
    if (!ask_file_name("Save:")) return;
    console::show_message("", 5);
    console::save_any_game(loop_state.line_buffer);
    screen::draw_board();
}

void load_command(int16_t&) {
    if (!ask_file_name("Load:")) return;
    console::show_message("", 5);
    console::load_any_game(loop_state.line_buffer);
    screen::draw_board();
}

void view_command(int16_t&) {
    if (!ask_file_name("View:")) return;
    console::show_message("", 5);
    const int16_t refused = console::load_any_game(loop_state.line_buffer);
    screen::draw_board();
    // A file that is not a game changes nothing, so there is nothing to view.
    if (refused != 0 || console::files.file_error != 0) return;
    rules::replay_record(1);
    blank_rows(16, 17);
}

void output_listing(int16_t&) {
    console::output_game();
    redraw_screen();
}

// Asked on a cleared screen, so the keys it waits for are on show.
void print_board(int16_t&) {
    console::print_board_dialog(1);
    screen::continue_prompt();
    redraw_screen();
}

void printer_codes(int16_t&) {
    console::printer_codes_dialog();
    redraw_screen();
}

void book_search(int16_t&) {
    console::book_tools(0);
    redraw_screen();
}

void book_validation(int16_t&) {
    console::book_tools(1);
    redraw_screen();
}

void new_game(int16_t&) {
    rules::game.game_comment[0] = '\0';
    rules::setup_board(1);
    rules::game.start_side = rules::board.side_to_move;
    screen::panel_links.two_player = 0;
    redraw_screen();
}

void undo_move(int16_t&) {
    rules::undo_step();
}

// The square numbers until any key or button; only the vga board has room.
void show_numbers(int16_t&) {
    if (screen::video.video_mode != screen::vga) return;
    screen::show_square_numbers();
    screen::wait_key_or_button();
    screen::draw_board();
}

// Marks every piece that may move; under the capture obligation, those
// that can capture.
void show_moves(int16_t&) {
    // Step 1 and 2.
    rules::find_legal_move(1, 1);
    rules::reset_move_lists();
    rules::build_piece_lists();
    rules::moves.capture_found = 0;
    rules::generate_moves();
    // Step 3 and 4.
    screen::set_text_colour(12);
    console::show_message("Try THESE!", 12);
    console::show_message("Hit SPACE...", 13);
    for (int16_t k = 1; k <= rules::moves.move_count; ++k) {
        screen::draw_square_index(rules::moves.move_from[k], screen::LOOK_CURSOR);
    }
    // Step 5.
    screen::sweep();
    screen::wait_space_or_click();
    screen::draw_board();
    blank_rows(12, 13);
}

void start_auto_play(int16_t&) {
    rules::game_counters.auto_play = 1;
}

void auto_play_turn(int16_t& key) {
    if (rules::game_counters.auto_play == 1) key = console::keys::F2;
}

void computer_go(int16_t&) {
    computer_move();
    switch_side();
}

void show_help(int16_t&) {
    screen::help_screens();
    screen::curtain(1);
    screen::draw_board();
    screen::curtain(0);
}

}  // namespace play
