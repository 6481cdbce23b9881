// What the search tells the world while it thinks, as a table of hooks that
// do nothing by default, and whether it listens to the keyboard: the search
// itself draws nothing, so think, a match and the tests run it with no
// screen. The window installs the side panel's report (search_panel.h).
#pragma once

#include <cstdint>

namespace engine {

struct SearchHooks {
    // An iteration begins at params.iq_level; elapsed_ticks since the
    // search began.
    void (*iteration_begun)(int32_t elapsed_ticks) = nullptr;
    // Root move k (from, step) has been searched and a report is due: past
    // 17 ticks, or the first or the last root move. The root's best move,
    // score and the node count are in the engine's records.
    void (*root_move_reported)(int32_t elapsed_ticks, int16_t from, int16_t step,
                               int16_t k) = nullptr;
    // 1: every 101st clock check reads a key (Ctrl-B, Ctrl-F, ESC), as the
    // game does. 0: no key is read (a match with nobody at the keyboard);
    // the clock is read in its place, so the hard limit is still seen.
    int16_t watch_keys = 1;
};

extern SearchHooks search_hooks;

}  // namespace engine
