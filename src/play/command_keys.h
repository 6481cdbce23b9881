// The command keys of the main loop: the table of key codes, the cursor
// steps of the keypad, the immediate keys acted on inside the wait, and
// the handlers run in the table's order.
#pragma once

#include <cstdint>

namespace play {

// Positions 0..7 the keypad digits, 8..15 the scan codes of the same cursor
// keys, then the command characters and control codes; a key not in it is
// ignored.
extern const char CommandKeys[];

constexpr int16_t MOUSE_POSITION = 100;  // the position a click or a menu choice gives

// The column and row step of key position 0..7, negated on the inverted
// board so the keys keep their screen directions.
void cursor_step(int16_t key_position, int16_t& column_step, int16_t& row_step);

// Puts the cursor's column and row on a board square.
void cursor_to_square(int16_t square);

// The keys that act at once inside the wait without ending it; a started
// parameter test turns the key into F3, which does end it.
void run_immediate_key(int16_t& key);

// Every handler of the command table that answers the key, in order; a
// handler may change the key for those after it.
void run_command_handlers(int16_t key);

}  // namespace play
