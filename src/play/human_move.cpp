// Human move entry: check the piece, choose a direction or destination
// while the destinations blink, play each hop of the move.
#include "play/human_move.h"

#include "console/keys.h"
#include "console/text.h"
#include "engine/root_control.h"
#include "play/command_keys.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/movegen.h"
#include "screen/board_draw.h"
#include "screen/menu.h"
#include "screen/mouse.h"
#include "screen/panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace play {

const char DirectionKeys[] = "12346789OPQKMGHI";

MoveEntryState move_entry;

namespace {

// How the step of a hop was chosen.
struct Choice {
    int16_t key = 0;        // the key that gave it; 0 when the list or the mouse did
    int16_t position = -1;  // in DirectionKeys
    int16_t step = 0;       // cells, when the list or the mouse gave it
};

// Whether a poll of this cycle saw the left button alone, and where: a
// quick click can be pressed and released (and the pointer moved on)
// between the cycle's polls, and must not be lost.
bool left_button() {
    MoveEntryState& m = move_entry;
    if (screen::read_mouse() == 1 && !m.click_seen) {
        m.click_seen = 1;
        m.click_x = screen::mouse.mouse_x;
        m.click_y = screen::mouse.mouse_y;
    }
    return m.click_seen != 0;
}

bool idle(int16_t key) {
    return key == 0 && !left_button();
}

// One blink of the destinations with its tone; a pressed key skips the waits.
void blink_destinations(int16_t key) {
    const screen::PanelLinks& c = screen::panel_links;
    screen::wait_retrace();
    screen::hide_pointer();
    show_destinations(1);
    console::show_at_row("Select Direction", 20);
    console::show_at_row("(Hit 1,3,7,9)", 21);
    screen::show_pointer();
    if (idle(key)) {
        screen::tone(static_cast<int16_t>((c.cursor_column + c.cursor_row) * 50 + 100), 3);
        screen::wait_frames(4);
    }
    screen::hide_pointer();
    show_destinations(0);
    console::show_message("", 20);
    console::show_message("", 21);
    screen::show_pointer();
    if (idle(key)) screen::wait_frames(7);
}

// Step 5 with more than one move: false on ESC or Enter.
bool await_choice(Choice& choice) {
    for (;;) {
        move_entry.click_seen = 0;
        choice.key = console::read_key();
        console::keyboard.last_key = choice.key;
        blink_destinations(choice.key);
        if (choice.key == console::keys::ESC || choice.key == console::keys::ENTER) return false;
        choice.position = console::char_index(DirectionKeys, choice.key);
        // A click on any square but the piece's own is the destination, legal or not.
        if (left_button()) {
            const int16_t s = screen::pointer_square(move_entry.click_x, move_entry.click_y);
            if (s != 0 && s != move_entry.selected_square) {
                choice.step = static_cast<int16_t>(s - move_entry.selected_square);
                choice.key = 0;
                return true;
            }
        }
        if (choice.position >= 0) return true;
    }
}

// Step 6: the step of a key's direction, doubled for a capture.
int16_t key_step(int16_t position) {
    int16_t dc = 0, dr = 0;
    cursor_step(static_cast<int16_t>(position & 7), dc, dr);
    int16_t step = static_cast<int16_t>(dr * rules::board.stride + dc);
    if (rules::moves.capture_found == 1) step = static_cast<int16_t>(step * 2);
    return step;
}

// Step 10: the move entered goes to the printer too.
void print_move(int16_t from, int16_t step) {
    console::set_output_mode(console::printer);
    console::put_char(15);
    screen::put_move_text(from, step);
    console::put_string("\n");
    console::set_output_mode(console::screen);
}

}  // namespace

void show_destinations(int16_t shown) {
    const rules::MoveList& m = rules::moves;
    for (int16_t k = 1; k <= m.move_count; ++k) {
        const int16_t from = m.move_from[k];
        const int16_t to = static_cast<int16_t>(from + m.move_step[k]);
        const int16_t code = rules::board.cells[from];
        screen::draw_square_index(from, shown ? rules::EMPTY : code);
        screen::draw_square_index(to, shown ? code : rules::EMPTY);
    }
}

int16_t enter_human_move() {
    const screen::PanelLinks& c = screen::panel_links;
    int16_t& selected = move_entry.selected_square;
    // Step 1 and 2.
    selected = rules::cell_of(c.cursor_column, c.cursor_row);
    if (rules::find_legal_move(selected, -1) == 0) {
        screen::set_text_colour(12);
        console::show_message(rules::moves.capture_found == 1 ? "YOU MUST JUMP!" : "BAD MOVE!", 21);
        return 0;
    }
    // Step 3.
    rules::list_piece_moves(selected);
    for (;;) {
        // Step 4 and 5. A single move is taken without asking.
        screen::show_pointer();
        Choice choice;
        if (rules::moves.move_count == 1) {
            choice.step = rules::moves.move_step[1];
        } else if (!await_choice(choice)) {
            return 0;
        }
        // Step 6 and 7.
        screen::hide_pointer();
        if (choice.key > 0) choice.step = key_step(choice.position);
        const int16_t to = static_cast<int16_t>(selected + choice.step);
        console::show_message("Move:", 21);
        screen::put_move_text(selected, choice.step);
        // Step 8 and 9.
        if (to < 1) return 0;
        if (rules::make_game_move(selected, to, 1) == 1) return 0;
        // Step 10.
        if (engine::move_settings.analysis_print) print_move(selected, choice.step);
        // Step 11. The root list already holds the continuing piece's captures.
        if (rules::step_result.continue_jump != 1) return 1;
        selected = to;
        cursor_to_square(to);
    }
}

}  // namespace play
