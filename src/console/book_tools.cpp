// The book tools' dialogue: the warning and question before the walk over
// every line of the book in use, the walk's reports (illegal moves on the
// screen, the lines through the position on the screen or the printer), and
// ESC between lines to stop it.
#include "book/book_walk.h"
#include "book/book_words.h"
#include "console/book_commands.h"
#include "console/keys.h"
#include "console/listing.h"
#include "console/text.h"
#include "screen/notice.h"
#include "screen/video.h"

namespace console {

namespace {

constexpr int ERROR_TAIL_WORDS = 10;
constexpr int FOUND_TAIL_WORDS = 7;

OutputMode report_destination = screen;

// The words of the line after `from`, up to `count` of them and not past
// the line end: " = " for a marker, else "," and the value.
void put_tail(int from, int count) {
    for (int k = from; k < from + count && book::used_book_word(k) != book::BOOK_LINE_END; ++k) {
        const int16_t w = book::used_book_word(k);
        if (w == book::BOOK_MARKER) {
            put_string(" = ");
        } else {
            put_text_int(",", w);
        }
    }
}

void put_line_head(const book::WalkSpot& spot) {
    put_text_int("Line=", spot.line_number);
    put_char(':');
    for (int k = spot.line_start; k < spot.word; ++k) put_int_text(book::used_book_word(k), ",");
}

void report_error(const book::WalkSpot& spot) {
    put_line_head(spot);
    put_string(" ERROR=> ");
    put_tail(spot.word, ERROR_TAIL_WORDS);
    put_string("\n");
}

void report_found(const book::WalkSpot& spot) {
    set_output_mode(report_destination);
    put_line_head(spot);
    put_string(" *HERE* ");
    put_tail(spot.word, FOUND_TAIL_WORDS);
    put_string("\n");
    set_output_mode(screen);
}

bool escape_typed() {
    return read_whole_key() == keys::ESC;
}

// Steps 1 and 2; false when the user stopped at a question.
bool ask_to_start(int16_t validate) {
    screen::enter_graphics();
    screen::set_text_colour(10);
    put_string(
        "WARNING - This function may lose game-moves played - Hit ESC and save\n"
        "game before using this function.\n\n");
    if (validate) {
        put_string("Ready to VALIDATE book moves, and display any errors - Hit SPACE..\n\n");
        report_destination = screen;
        for (;;) {
            const int16_t key = read_whole_key();
            if (key == keys::ESC) return false;
            if (key == ' ') return true;
        }
    }
    put_string(
        "Ready to search book for current board position..\n\n"
        "Output to Screen or Printer (s,p, ESC) ?\n\n");
    if (print_board_dialog() == keys::ESC || keyboard.last_key == keys::ESC) return false;
    report_destination = listing.printout_to_printer ? printer : screen;
    return true;
}

}  // namespace

void book_tools(int16_t validate) {
    // Steps 1 and 2.
    if (!ask_to_start(validate)) return;
    // Step 3.
    screen::set_text_colour(7);
    put_string("\n\nSearching..\n");
    // Steps 4 to 6.
    book::WalkReports reports;
    reports.stop = escape_typed;
    reports.illegal_move = report_error;
    reports.position_found = report_found;
    book::walk_book(validate, reports);
    screen::continue_prompt();
}

}  // namespace console
