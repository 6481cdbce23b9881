// The main loop: a new game, then passes of panel, game-end test, cursor,
// the wait for a command (keys, blink, click, menu) and the command.
#include "play/main_loop.h"

#include "console/keys.h"
#include "console/text.h"
#include "engine/root_control.h"
#include "play/command_keys.h"
#include "play/computer_move.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "screen/board_draw.h"
#include "screen/menu.h"
#include "screen/mouse.h"
#include "screen/panel.h"
#include "screen/video.h"

namespace play {

LoopState loop_state;

namespace {

namespace keys = console::keys;

// What the wait hands to the pass.
struct Command {
    int16_t key = 0;
    int16_t position = -1;  // in CommandKeys; MOUSE_POSITION for a click or menu choice
    bool leave = false;     // ESC, CTRL-C or the menu's quit item
};

screen::PanelLinks& links() {
    return screen::panel_links;
}

bool auto_play_on() {
    return rules::game_counters.auto_play != 0;
}

void erase_cursor() {
    screen::draw_square(links().cursor_column, links().cursor_row, screen::LOOK_BOARD);
}

// Wait step 9 with the left button: the clicked square becomes the cursor
// and the click acts as Enter.
void take_click(Command& c) {
    const int16_t s = screen::pointer_square(screen::mouse.mouse_x, screen::mouse.mouse_y);
    if (s == 0) return;
    screen::hide_pointer();
    erase_cursor();
    screen::show_pointer();
    cursor_to_square(s);
    c.position = MOUSE_POSITION;
    c.key = keys::ENTER;
}

// Wait step 9 with the right button: the menu, the board repaired under it.
void take_menu(Command& c) {
    const int16_t choice = screen::pull_down_menu(20, 10, screen::main_menu);
    screen::redraw_board_corner(20, 12);
    // The left button may have ended the menu; it is no click on the board.
    loop_state.buttons_held = 1;
    if (choice != 0) {
        c.position = MOUSE_POSITION;
        c.key = console::keyboard.last_key;
        if (c.key == 'q') {
            c.leave = true;
            return;
        }
    }
    screen::show_pointer();
}

// One poll of the wait, steps 1 to 9.
void poll_once(Command& c) {
    // Step 1 to 3.
    c.key = console::read_key();
    console::keyboard.last_key = c.key;
    if (c.key == keys::ESC) {
        if (!auto_play_on()) {
            c.leave = true;
            return;
        }
        rules::game_counters.auto_play = 0;
        match_state.param_test = 0;
        c.key = 0;
    }
    if (c.key == keys::CTRL_C) {
        c.leave = true;
        return;
    }
    // Step 4 and 5. Any key, even an extended key's prefix, stops auto-play.
    run_immediate_key(c.key);
    if (auto_play_on() && c.key != 0) rules::game_counters.auto_play = 0;
    // Step 6 and 7.
    screen::blink_cursor(loop_state.blink_phase, links().cursor_column, links().cursor_row);
    if (!screen::view.cursor_on && c.key == keys::ENTER) c.key = 0;
    // Step 8 and 9.
    c.position = console::char_index(CommandKeys, c.key);
    const int16_t buttons = screen::read_mouse();
    if (buttons == 0) loop_state.buttons_held = 0;
    if (loop_state.buttons_held) return;
    if (buttons == 1) take_click(c);
    if (buttons == 2) take_menu(c);
}

Command wait_for_command() {
    Command c;
    for (;;) {
        poll_once(c);
        if (c.leave || c.position >= 0 || auto_play_on()) return c;
        screen::rest_until_blink();
    }
}

}  // namespace

void start_game() {
    // Step 1 to 3.
    rules::game.game_comment[0] = '\0';
    rules::setup_board(1);
    rules::game.start_side = rules::board.side_to_move;
    links().cursor_column = static_cast<int16_t>(rules::variant.width / 2);
    links().cursor_row = static_cast<int16_t>(rules::variant.height / 2);
    links().two_player = 0;
    // Step 4.
    screen::curtain(1);
    screen::mouse_reset();
    screen::draw_board();
    screen::set_text_colour(14);
    screen::curtain(0);
    loop_state.buttons_held = 1;
}

bool run_pass() {
    // Step 1 to 5.
    links().infinite_time = engine::move_settings.infinite_time;
    screen::draw_panel();
    if (match_state.param_test == 0) rules::check_game_end();
    console::keyboard.last_key = 0;
    if (!auto_play_on()) screen::show_cursor(links().cursor_column, links().cursor_row);
    screen::show_pointer();
    // Step 6.
    Command c = wait_for_command();
    if (c.leave) return false;
    // Step 7 and 8.
    screen::hide_pointer();
    if (c.position > 7) c.position = static_cast<int16_t>(c.position - 8);
    erase_cursor();
    // Step 9. A step past the edge leaves the cursor where it was.
    if (c.position < 8 && !auto_play_on()) {
        int16_t dc = 0, dr = 0;
        cursor_step(c.position, dc, dr);
        const int16_t column = static_cast<int16_t>(links().cursor_column + dc);
        const int16_t row = static_cast<int16_t>(links().cursor_row + dr);
        if (column >= 1 && column <= rules::variant.width && row >= 1 &&
            row <= rules::variant.height) {
            links().cursor_column = column;
            links().cursor_row = row;
        }
        return true;
    }
    // Step 10.
    run_command_handlers(c.key);
    loop_state.buttons_held = 1;
    return true;
}

void run_main_loop() {
    start_game();
    while (run_pass()) {
    }
}

}  // namespace play
