// The intro and the main loop in turn; ESC leaves only from the intro.
#include "play/outer_cycle.h"

#include "play/control.h"
#include "play/main_loop.h"
#include "screen/intro.h"

namespace play {

namespace {

constexpr int16_t KEY_CTRL_C = 3;
constexpr int16_t KEY_ESC = 27;

}  // namespace

void run_outer_cycle() {
    for (;;) {
        screen::intro_screen();
        if (control.last_key == KEY_CTRL_C || control.last_key == KEY_ESC) return;
        run_main_loop();
        // ESC or the menu's quit item go back to the intro.
        if (control.last_key == KEY_CTRL_C) return;
    }
}

}  // namespace play
