// The pointer on the board and in menus: the square under a pointer
// position, the space-or-click wait, and the pull-down menu with its main
// table of items.
#pragma once

#include <cstdint>

namespace screen {

// The main loop's menu: ten items, each its label, "[", its key and "]".
extern const char main_menu[];

// The Square under pixel position (x, y), or 0 off the board. Any square of
// the board is returned, playable or not; the inverted board is followed.
int16_t pointer_square(int16_t x, int16_t y);

// Waits until no button is held, then for a space or a left click; other
// keys are read and dropped.
void wait_space_or_click();

// Waits until no button is held, then for any key (an extended key is taken
// whole, so nothing of it is left for the next reader) or any button.
void wait_key_or_button();

// Writes exactly `length` characters (at most 39): text up to the first
// `stop`, then spaces.
void put_padded(const char* text, char stop, int16_t length);

// The menu box in the top-left corner: blank lines above and below the
// items, and a frame.
void draw_menu(int16_t width, int16_t count, const char* items);

// Shows the menu while the right button is held, tracks the pointer, erases
// the box and returns the chosen item (1..count, 0 for none). A chosen
// item's key is stored in console::keyboard.last_key. The pointer is left hidden.
int16_t pull_down_menu(int16_t width, int16_t count, const char* items);

}  // namespace screen
