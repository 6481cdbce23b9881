// The book commands of the main loop: load a book by name, and save the
// loaded book as a binary image of its area.
#include "book/book_commands.h"

#include "book/book_words.h"
#include "console/file_access.h"
#include "console/text.h"
#include "screen/board_draw.h"
#include "screen/notice.h"
#include "screen/panel.h"
#include "screen/video.h"

namespace book {

namespace {

constexpr int16_t NAME_LIMIT = 30;  // characters typed for a book file name

void finish_command() {
    screen::continue_prompt();
    screen::draw_board();
    screen::draw_panel();
}

}  // namespace

void save_book(const char* file_name) {
    if (book_area.bytes == nullptr) {
        console::save_file("", nullptr, 0);  // no area, nothing to write: the save fails
        return;
    }
    // The header says what the words say, whatever loaded them.
    write_book_header();
    console::save_file(file_name, book_area.bytes, 24 + 2 * book.book_size);
}

void load_book_command() {
    screen::enter_graphics();
    console::put_string("\n\nLOAD OPENING BOOK\nEnter filename (ie. IBOOK.TXT)\n\n:");
    console::read_line(book.book_file_name, NAME_LIMIT);
    if (book.book_file_name[0] != '\0') load_book(book.book_file_name);
    console::put_string("\n\n");
    finish_command();
}

void save_book_command() {
    screen::enter_graphics();
    console::put_string("\n\nSAVE OPENING BOOK in BINARY.\nEnter filename (ie. SBOOK.BIN)\n\n:");
    console::read_line(book.book_file_name, NAME_LIMIT);
    save_book(book.book_file_name);
    console::put_text_int("Book size = ", book.book_size);
    console::put_string("\n\n");
    finish_command();
}

}  // namespace book
