// The mouse driver wrappers: silent when no driver answered the reset.
#include "screen/mouse.h"

#include "platform/platform.h"

namespace screen {

MouseState mouse;

void mouse_reset() {
    // Presence can only be lost: a later reset never brings a mouse back.
    if (!platform::mouse_reset()) {
        mouse.mouse_present = 0;
    }
}

void show_pointer() {
    if (mouse.mouse_present) {
        platform::mouse_show();
    }
}

void hide_pointer() {
    if (mouse.mouse_present) {
        platform::mouse_hide();
    }
}

int16_t read_mouse() {
    if (!mouse.mouse_present) {
        return 0;
    }
    int x = 0;
    int y = 0;
    const int buttons = platform::mouse_read(x, y);
    mouse.mouse_x = static_cast<int16_t>(x);
    mouse.mouse_y = static_cast<int16_t>(y);
    return static_cast<int16_t>(buttons & 3);
}

}  // namespace screen
