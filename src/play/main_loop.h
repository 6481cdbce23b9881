// The main loop while a game is on the screen: its state, the game start,
// the passes that wait for a command key or a mouse action and run it.
//
// The cursor square and the two-player flag live in screen::panel_links,
// where the panel shows them and a loaded game puts the cursor home.
#pragma once

#include <cstdint>

namespace play {

constexpr int16_t LINE_BUFFER_LENGTH = 12;  // file names typed for save, load and view

struct LoopState {
    int32_t blink_phase = 0;  // bit 2 of the tick count at the last cursor blink
    // 1 while the buttons held since the last command (or the game start)
    // have not all been let go: a press that started play, answered a
    // prompt or picked a square already is not a fresh click or menu.
    int16_t buttons_held = 0;
    char line_buffer[LINE_BUFFER_LENGTH + 1] = {};
};

extern LoopState loop_state;

// Starts a new game of the current variant and runs passes until ESC
// (outside auto-play), CTRL-C or the menu's quit item; last_key is then 27,
// 3 or 'q'.
void run_main_loop();

// The game start: empty comment, the initial position, the cursor in the
// middle, and the board on a fresh screen.
void start_game();

// One pass: panel, game-end test, cursor, the wait and the command.
// Returns false when the loop is to be left.
bool run_pass();

}  // namespace play
