// The game's records back to their start values, every subsystem at once.
#include "play/reset_all_state.h"

#include "book/reset_state.h"
#include "console/reset_state.h"
#include "engine/reset_state.h"
#include "play/reset_state.h"
#include "rules/reset_state.h"
#include "screen/reset_state.h"

namespace play {

void reset_all_state() {
    rules::reset_state();
    engine::reset_state();
    book::reset_state();
    console::reset_state();
    screen::reset_state();
    reset_state();
}

}  // namespace play
