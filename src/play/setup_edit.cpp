// Editing the position square by square: exchange of sides, the piece keys,
// the cleared board, and the record restarted on the edited position.
#include "console/text.h"
#include "play/command_handlers.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/sound.h"

namespace play {

namespace {

// What each editing key puts on the cursor square.
int16_t edited_code(int16_t key) {
    switch (key) {
        case 'e':
            return rules::EMPTY;
        case 'k':
            return rules::OFF_BOARD;  // a killed square
        case 'w':
            return rules::WHITE_MAN;
        case 'b':
            return rules::BLACK_MAN;
        case 'W':
            return rules::WHITE_KING;
        default:
            return rules::BLACK_KING;  // 'B', also F8
    }
}

}  // namespace

void exchange_sides(int16_t&) {
    rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
}

void edit_square(int16_t& key) {
    const screen::PanelLinks& c = screen::panel_links;
    int16_t& cell = rules::board.cells[rules::cell_of(c.cursor_column, c.cursor_row)];
    // An unplayable or killed square stays as it is.
    if (cell != rules::OFF_BOARD) cell = edited_code(key);
}

void clear_board(int16_t&) {
    rules::setup_board(0);
    screen::draw_board();
}

// Runs after the edit, so the snapshot holds the piece just placed and the
// side just exchanged; it runs even when the edit changed nothing.
void restart_record(int16_t&) {
    rules::snapshot_start();
    rules::game.start_side = rules::board.side_to_move;
    rules::game_counters.time_used = 0;
    rules::game_counters.moves_made = 0;
    rules::game.starts_initial = 0;
    rules::game.record_count = 0;
    screen::tone(1000, 2);
}

}  // namespace play
