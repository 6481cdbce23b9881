// The internal-error exits of the rules: a piece missing from its list, a
// piece list that disagrees with the board, and a move list too deep to
// extend. The trace listing installs its own reports here; until then a
// short message ends the program, through the ending the program installs
// (the platform's), else with std::exit.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

struct RuleFaults {
    // Mark printed with a failed lookup: 1 from list_piece_moves, 0 for a
    // captured White piece in make_step.
    int16_t lookup_origin = 0;
    // Each report ends the program. A missing-piece or scan report that
    // returns (a test) lets the caller carry on with a harmless result; the
    // move-list report must not return.
    void (*missing_piece)(Square square, int16_t code) = nullptr;
    void (*scan_failed)(int16_t move_index) = nullptr;
    void (*move_list_full)() = nullptr;
    // How the short messages end the program with the given status; it must
    // not return.
    void (*end_program)(int status) = nullptr;
};

extern RuleFaults faults;

void report_missing_piece(Square square, int16_t code);
void report_scan_failed(int16_t move_index);
void report_move_list_full();

}  // namespace rules
