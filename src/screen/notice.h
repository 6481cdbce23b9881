// The text-mode notice screen that chooses the graphics arrangement, and the
// continue prompt (space bar or left click) shared by the start-up, help and
// listing screens.
#pragma once

namespace screen {

// Shows the notice in text mode and returns once video.video_mode is chosen:
// c gives cga, e ega, and v, a space or a left click vga.
void notice_screen();

// Warbles, writes the continue line at the current text position and waits
// for a space or a left click; other keys are read and dropped.
void continue_prompt();

// Waits until no mouse button is held.
void wait_buttons_released();

}  // namespace screen
