// The intro and the main loop in turn; ESC leaves only from the intro.
#include "play/outer_cycle.h"

#include "console/keys.h"
#include "console/text.h"
#include "play/main_loop.h"
#include "screen/intro.h"

namespace play {

namespace {

namespace keys = console::keys;

}  // namespace

void run_outer_cycle() {
    for (;;) {
        screen::intro_screen();
        if (console::keyboard.last_key == keys::CTRL_C || console::keyboard.last_key == keys::ESC)
            return;
        run_main_loop();
        // ESC or the menu's quit item go back to the intro.
        if (console::keyboard.last_key == keys::CTRL_C) return;
    }
}

}  // namespace play
