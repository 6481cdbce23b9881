// The cursor square of the main loop: shown at the top of each pass and
// blinking every 4 ticks while the loop waits for a key.
#include "screen/board_draw.h"
#include "screen/mouse.h"
#include "screen/sound.h"

namespace screen {

void show_cursor(int16_t column, int16_t row) {
    draw_square(column, row, view.cursor_on ? LOOK_CURSOR : LOOK_BOARD);
}

void blink_cursor(int32_t& blink_phase, int16_t column, int16_t row) {
    int32_t phase = read_ticks() & 4;
    if (phase == blink_phase) return;
    blink_phase = phase;
    wait_retrace();
    if (!view.cursor_on) return;
    hide_pointer();
    draw_square(column, row, (read_ticks() & 4) ? LOOK_BOARD : LOOK_CURSOR);
    show_pointer();
}

}  // namespace screen
