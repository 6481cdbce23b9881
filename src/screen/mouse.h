// The mouse driver wrappers, the pointer-to-square conversion, the space or
// click wait and the pull-down menu.
#pragma once

#include <cstdint>

namespace screen {

struct MouseState {
    int16_t mouse_present = 1;
    int16_t mouse_x = 0;
    int16_t mouse_y = 0;
};

extern MouseState mouse;

void mouse_reset();
void show_pointer();
void hide_pointer();
int16_t read_mouse();  // button bits: 1 left, 2 right

}  // namespace screen
