// The book commands of the main loop: load a book by name, and save the
// loaded book as a binary image of its area.
#include "console/book_commands.h"

#include "book/book_words.h"
#include "console/file_access.h"
#include "console/text.h"
#include "screen/board_draw.h"
#include "screen/notice.h"
#include "screen/panel.h"
#include "screen/video.h"

namespace console {

namespace {

constexpr int16_t NAME_LIMIT = 30;  // characters typed for a book file name

void finish_command() {
    screen::continue_prompt();
    screen::draw_board();
    screen::draw_panel();
}

}  // namespace

void save_book(const char* file_name) {
    if (book::book_area.bytes == nullptr) {
        save_file("", nullptr, 0);  // no area, nothing to write: the save fails
        return;
    }
    // The header says what the words say, whatever loaded them.
    book::write_book_header();
    save_file(file_name, book::book_area.bytes, book::book_image_bytes());
}

void load_book_command() {
    screen::enter_graphics();
    put_string("\n\nLOAD OPENING BOOK\nEnter filename (ie. IBOOK.TXT)\n\n:");
    read_line(book::book.book_file_name, NAME_LIMIT);
    if (book::book.book_file_name[0] != '\0') book::load_book(book::book.book_file_name);
    put_string("\n\n");
    finish_command();
}

void save_book_command() {
    screen::enter_graphics();
    put_string("\n\nSAVE OPENING BOOK in BINARY.\nEnter filename (ie. SBOOK.BIN)\n\n:");
    read_line(book::book.book_file_name, NAME_LIMIT);
    save_book(book::book.book_file_name);
    put_text_int("Book size = ", book::book.book_size);
    put_string("\n\n");
    finish_command();
}

}  // namespace console
