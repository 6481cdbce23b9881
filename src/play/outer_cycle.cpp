// The intro and the main loop in turn; ESC leaves only from the intro.
#include "play/outer_cycle.h"

#include "console/keys.h"
#include "play/control.h"
#include "play/main_loop.h"
#include "screen/intro.h"

namespace play {

namespace {

namespace keys = console::keys;

}  // namespace

void run_outer_cycle() {
    for (;;) {
        screen::intro_screen();
        if (control.last_key == keys::CTRL_C || control.last_key == keys::ESC) return;
        run_main_loop();
        // ESC or the menu's quit item go back to the intro.
        if (control.last_key == keys::CTRL_C) return;
    }
}

}  // namespace play
