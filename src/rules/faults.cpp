// Internal-error reports of the rules, with their default ending.
#include "rules/faults.h"

#include <cstdio>
#include <cstdlib>

namespace rules {

RuleFaults faults;

[[noreturn]] static void end_program(int status) {
    if (faults.end_program) faults.end_program(status);
    std::exit(status);
}

void report_missing_piece(Square square, int16_t code) {
    if (faults.missing_piece) return faults.missing_piece(square, code);
    std::fprintf(stderr, "%s%d,%d,%d\n", (code & WHITE) ? "W!" : "B!", square, code,
                 faults.lookup_origin);
    end_program(0);
}

void report_scan_failed(int16_t move_index) {
    if (faults.scan_failed) return faults.scan_failed(move_index);
    std::fprintf(stderr, "Scan:%d\n", move_index);
    end_program(0);
}

void report_move_list_full() {
    if (faults.move_list_full) return faults.move_list_full();
    std::fprintf(stderr, "Ply overflow!\n");
    end_program(0);
}

}  // namespace rules
