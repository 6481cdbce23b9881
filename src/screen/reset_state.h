// Every record of the screen put back as the program starts, for tests and
// tools; the emulated PC underneath has its own (platform::reset_machine).
#pragma once

namespace screen {

// The video mode and layout, the board view, the sound and retrace
// settings, the mouse, the panel's links and the result last shown. The
// tiles are kept: load_tiles builds them from the images for a mode.
void reset_state();

}  // namespace screen
