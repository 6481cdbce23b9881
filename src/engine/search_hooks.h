// What the search tells the world while it thinks, as a table of hooks that
// do nothing by default, and the keyboard it listens to: the search itself
// draws nothing and reads no key, so think, a match and the tests run it
// with no screen. The game installs the side panel's report
// (screen/search_panel.h), its keyboard poll (console/text.h) and its trace
// listing (console/trace_listing.h).
#pragma once

#include <cstdint>

#include "rules/board.h"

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
    // One keyboard poll: 0 none, else the key (the game keeps it as its
    // last key read).
    int16_t (*read_key)() = nullptr;
    // 1: every 101st clock check reads a key through read_key (Ctrl-B,
    // Ctrl-F, ESC), as the game does. 0, or no read_key: no key is read (a
    // match with nobody at the keyboard); the clock is read in its place, so
    // the hard limit is still seen.
    int16_t watch_keys = 1;
    // The internal-error reports put into rules::faults as each search
    // starts (install_fault_reports): the game's trace listing
    // (console/trace_listing.h). Left empty, the rules' reports stay.
    void (*missing_piece)(rules::Square square, int16_t code) = nullptr;
    void (*scan_failed)(int16_t move_index) = nullptr;
    void (*move_list_full)() = nullptr;
};

extern SearchHooks search_hooks;

// Puts the fault reports of search_hooks, when there are any, into
// rules::faults.
void install_fault_reports();

// The search's "Ply overflow!" exit, through the rules' report of a move
// list too deep to extend.
[[noreturn]] void report_ply_overflow();

}  // namespace engine
