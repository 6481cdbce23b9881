// The screen's own display of the game's moves, replays and results: the
// flash and tone of a step, the replay's board and prompts, the result
// message on the panel.
#pragma once

namespace screen {

// Installs the screen's hooks in rules::move_display; the program does it
// at start-up, before the first game.
void install_move_display();

}  // namespace screen
