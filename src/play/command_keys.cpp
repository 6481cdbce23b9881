// The command key table, the keypad's cursor steps and the handler table
// the main loop runs for a command key.
#include "play/command_keys.h"

#include "console/text.h"
#include "play/command_handlers.h"
#include "play/param_editor.h"
#include "rules/board.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/video.h"

namespace play {

const char CommandKeys[] =
    "12346789"                                 // 0..7: the keypad digits
    "OPQKMGHI"                                 // 8..15: End Down PgDn Left Right Home Up PgUp
    "!$^%*vdgaip+-wbWBekx&coruslm/.;<=>?@ACD"  // 16..54, @ the scan code of F6
    "\r\x02\"\x0f\x10\x13\x12\x16";            // 55..62: Enter, CTRL-B, ", CTRL-O P S R V

namespace {

// Column and row steps of key positions 0..7: 1 2 3 4 6 7 8 9.
constexpr int16_t COLUMN_STEPS[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int16_t ROW_STEPS[8] = {1, 1, 1, 0, 0, -1, -1, -1};

// "/": the parameter editor on its own screen, then the board again.
void parameter_editor(int16_t&) {
    alter_parameter(0, 0);
    screen::enter_graphics();
    screen::draw_board();
}

struct CommandHandler {
    const char* keys;  // the key codes it answers; nullptr: every key
    void (*act)(int16_t& key);
};

// In the order they test the key: several may act on one key, and the
// order matters where one changes what a later one sees ("x" switches the
// side before the record restarts; auto-play turns the key into F2 before
// the computer-move handler).
constexpr CommandHandler COMMAND_TABLE[] = {
    {"\x02", toggle_best_line},  // CTRL-B
    {"?", toggle_two_player},    // F5
    {"A", toggle_sound},         // F7
    {"\r", play_human_move},     // Enter, left click
    {"x", exchange_sides},
    {"ekwbWB", edit_square},
    {"&", clear_board},
    {"kewbWBx", restart_record},
    {"r", replay_game},
    {"c", edit_comment},
    {"s", save_command},
    {"l", load_command},
    {"o", output_listing},
    {">i", next_iq_level},  // F4, i
    {"/", parameter_editor},
    {"\x12", new_game},               // CTRL-R
    {"\x13", toggle_analysis_print},  // CTRL-S
    {"\x10", print_board},            // CTRL-P
    {"\x0f", printer_codes},          // CTRL-O
    {"d", book_search},
    {"\x16", book_validation},  // CTRL-V
    {"v", view_command},
    {"u", undo_move},
    {".", show_numbers},
    {";", show_moves},  // F1
    {"+-", change_time_per_move},
    {"=", start_auto_play},  // F3
    {nullptr, auto_play_turn},
    {"<g", computer_go},  // F2, g
    {"*", change_graphics_mode},
    {"m", toggle_alt_colours},
    {"@", toggle_invert},  // F6
    {"C", toggle_cursor},  // F9
    {"D", show_help},      // F10
};

}  // namespace

void cursor_step(int16_t key_position, int16_t& column_step, int16_t& row_step) {
    const int16_t p = static_cast<int16_t>(key_position & 7);
    column_step = COLUMN_STEPS[p];
    row_step = ROW_STEPS[p];
    if (screen::view.board_inverted) {
        column_step = static_cast<int16_t>(-column_step);
        row_step = static_cast<int16_t>(-row_step);
    }
}

void cursor_to_square(int16_t square) {
    const int16_t stride = rules::board.stride;
    screen::panel_links.cursor_column = static_cast<int16_t>(square % stride);
    screen::panel_links.cursor_row = static_cast<int16_t>(square / stride);
}

void run_command_handlers(int16_t key) {
    for (const CommandHandler& handler : COMMAND_TABLE) {
        if (handler.keys == nullptr || (key > 0 && console::char_index(handler.keys, key) >= 0)) {
            handler.act(key);
        }
    }
}

}  // namespace play
