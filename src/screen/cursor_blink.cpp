// The cursor square of the main loop: shown at the top of each pass and
// blinking every 4 ticks while the loop waits for a key.
#include "platform/platform.h"
#include "screen/board_draw.h"
#include "screen/mouse.h"
#include "screen/sound.h"

namespace screen {

namespace {
constexpr int32_t BLINK_BIT = 4;  // the tick count's bit that shows or hides the cursor
}  // namespace

void show_cursor(int16_t column, int16_t row) {
    draw_square(column, row, view.cursor_on ? LOOK_CURSOR : LOOK_BOARD);
}

void blink_cursor(int32_t& blink_phase, int16_t column, int16_t row) {
    int32_t phase = read_ticks() & BLINK_BIT;
    if (phase == blink_phase) return;
    blink_phase = phase;
    wait_retrace();
    if (!view.cursor_on) return;
    hide_pointer();
    draw_square(column, row, (read_ticks() & BLINK_BIT) ? LOOK_BOARD : LOOK_CURSOR);
    show_pointer();
}

void rest_until_blink() {
    platform::rest(BLINK_BIT);
}

}  // namespace screen
