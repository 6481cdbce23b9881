// The internal-error exits of the search: the trace listing of both piece
// lists and the step in progress, shown for a missing piece ("W!"/"B!") and
// for a piece list that disagrees with the board ("Scan:"), and the
// "Ply overflow!" exit. Each ends the program with status 0. The engine
// puts them in place of the rules' short reports as each search starts.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace console {

struct TraceOptions {
    // 1: the listing waits for a space before and after (the interactive
    // program); 0: it does not wait (command-line use with no keyboard).
    int16_t wait_for_space = 1;
    // 1: the messages also go to the standard error stream.
    int16_t echo_stderr = 0;
};

extern TraceOptions trace_options;

// Puts these reports into engine::search_hooks, which the engine hands to
// the rules as each search starts (engine::install_fault_reports).
void install_fault_reports();

[[noreturn]] void report_missing_piece(rules::Square square, int16_t code);
[[noreturn]] void report_scan_failed(int16_t move_index);
[[noreturn]] void report_ply_overflow();
void trace_listing();

}  // namespace console
