// The entry of a human move: the piece under the cursor, its direction from
// the keypad or its destination from the mouse, and every hop of a
// multi-jump, with the destinations blinking while a choice is awaited.
#pragma once

#include <cstdint>

namespace play {

// The same 16 keys as the first 16 of CommandKeys; p and p + 8 give one direction.
extern const char DirectionKeys[];

struct MoveEntryState {
    int16_t selected_square = 0;  // the moving piece; the landing square after each hop
    int16_t click_seen = 0;       // a left click seen in this cycle of the direction wait
    int16_t click_x = 0;          // where the pointer was when it was seen
    int16_t click_y = 0;
};

extern MoveEntryState move_entry;

// Plays the move of the piece on the cursor square for side_to_move.
// Returns 1 when a complete move (every hop) was played and recorded; 0
// when nothing was played, the user gave up, or a multi-jump was left
// unfinished with ESC or Enter (its hops stay played).
int16_t enter_human_move();

// Draws the root list's moves shown (1: from-squares empty, destinations
// with the moving piece) or as they are (0).
void show_destinations(int16_t shown);

}  // namespace play
