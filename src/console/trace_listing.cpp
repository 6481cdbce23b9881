// The trace listing and the search's fatal exits.
#include "console/trace_listing.h"

#include <cstdio>

#include "console/text.h"
#include "engine/search.h"
#include "engine/search_hooks.h"
#include "platform/platform.h"
#include "rules/faults.h"
#include "rules/movegen.h"
#include "screen/board_draw.h"

namespace console {

// Prints the internal-error reports and ends the program. install_fault_reports hangs three hooks
// on engine::search_hooks; for a missing piece or a failed scan the report writes its prefix, runs
// trace_listing and exits, while the overflow report exits without a listing. Text goes through
// say and say_int, which copy it to stderr when trace_options asks for it.
TraceOptions trace_options;

namespace {

void say(const char* s) {
    put_string(s);
    if (trace_options.echo_stderr) std::fputs(s, stderr);
}

void say_int(const char* s, int16_t v) {
    put_text_int(s, v);
    if (trace_options.echo_stderr) std::fprintf(stderr, "%s%d", s, v);
}

void wait_for_space() {
    if (!trace_options.wait_for_space) return;
    while (read_whole_key() != 32) {
    }
}

// The lookup of find_piece_index without its report: -1 when missing.
int16_t quiet_index(const int16_t* list, int count, int16_t square, int16_t code) {
    // The code indexes code_start below, so one outside the piece codes must be refused first.
    if (code < rules::BLACK_MAN || code > rules::WHITE_KING) return -1;
    // The search begins where this code's group starts, so a square held earlier in the list still
    // gives -1.
    for (int i = rules::pieces.code_start[code]; i < count; ++i) {
        if (list[i] == square) return static_cast<int16_t>(i);
    }
    return -1;
}

// Steps 3 and 5: one side's list.
void list_side(const char* label, const int16_t* squares, const int16_t* codes, int count) {
    for (int i = 0; i < count; ++i) {
        // pad_to_column counts from this zero, which gives a short entry a field of 20: "
        // W:0,45,3,0" is 12 characters and gets 8 spaces.
        channel.column = 0;
        say_int(label, static_cast<int16_t>(i));
        say_int(",", squares[i]);
        say_int(",", codes[i]);
        // In a consistent list this number equals the entry's own index; -1 or another index marks
        // an entry that disagrees.
        say_int(",", quiet_index(squares, count, squares[i], codes[i]));
        pad_to_column(20);
        // The padding goes only to the channel, so on stderr a line end separates the entries.
        if (trace_options.echo_stderr) std::fputc('\n', stderr);
    }
}

void missing_hook(rules::Square square, int16_t code) {
    report_missing_piece(square, code);
}
void scan_hook(int16_t move_index) {
    report_scan_failed(move_index);
}
void list_full_hook() {
    report_ply_overflow();
}

}  // namespace

void install_fault_reports() {
    engine::search_hooks.missing_piece = missing_hook;
    engine::search_hooks.scan_failed = scan_hook;
    engine::search_hooks.move_list_full = list_full_hook;
}

void trace_listing() {
    const rules::PieceLists& p = rules::pieces;
    const rules::MoveList& m = rules::moves;
    const engine::SearchState& s = engine::search_state;
    // Step 1.
    say("LISTPOS!");
    screen::draw_board();
    wait_for_space();
    // Steps 2 to 5.
    set_cursor(1, 17);
    list_side("  W:", p.white_squares, p.white_codes, p.white_count);
    say("     \n");
    list_side("  B:", p.black_squares, p.black_codes, p.black_count);
    // Step 6. The step in progress at the current ply.
    const int e = m.ply_base + s.current_move;
    // An index outside the list must not reach the move arrays; the listing then shows -1 and 0
    // instead.
    const bool inside = e >= 0 && e < rules::MOVE_LIST_SIZE;
    say_int("    \nCmove ", s.current_move);
    say_int(",color ", rules::board.side_to_move);
    say_int(", Cply ", s.ply);
    say_int(", Xindex ", inside ? m.move_piece[e] : int16_t{-1});
    say_int(", Xbrd ", inside ? m.move_from[e] : int16_t{0});
    say("   \n");
    // Step 7.
    wait_for_space();
}

void report_missing_piece(rules::Square square, int16_t code) {
    say_int((code & rules::WHITE) ? "W!" : "B!", square);
    say_int(",", code);
    say_int(",", rules::faults.lookup_origin);
    trace_listing();
    platform::exit_program(0);
}

void report_scan_failed(int16_t move_index) {
    // Set before the listing, which prints current_move and derives its move-list index from it.
    engine::search_state.current_move = move_index;
    say("Scan:");
    trace_listing();
    platform::exit_program(0);
}

void report_ply_overflow() {
    say("Ply overflow!");
    if (trace_options.echo_stderr) std::fputc('\n', stderr);
    platform::exit_program(0);
}

}  // namespace console
