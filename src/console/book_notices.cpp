// The book loader's messages as the game shows them: the loaded book's name
// and size, the open and format failures, and a faulty text book's report
// with the last words read before it broke off.
#include "console/book_notices.h"

#include "book/book_notices.h"
#include "book/book_words.h"
#include "console/file_access.h"
#include "console/text.h"
#include "screen/notice.h"

namespace console {

namespace {

void text_book_loaded(const char* name, int16_t size) {
    put_string("\nLoaded ");
    put_string(name);
    put_text_int(", size=", size);
    put_string("\n");
}

void binary_book_loaded(int16_t size) {
    put_text_int("\nBook size = ", size);
}

void cannot_open() {
    put_string("\nCannot open book!\n");
}

void format_error() {
    put_string("\nBook format error!\n");
}

void body_error(const char* name, int16_t at) {
    put_string("\nError in ");
    put_string(name);
    put_text_int(" at ", at);
    put_string("  (..");
    // The last seven words; there is nothing to show before word 1.
    const int first = at - 6 < 1 ? 1 : at - 6;
    for (int k = first; k <= at; ++k) put_text_int(",", book::book_word(k));
    put_string(")\n");
    screen::continue_prompt();
}

}  // namespace

void install_book_notices() {
    book::BookNotices& n = book::book_notices;
    n.text_book_loaded = text_book_loaded;
    n.binary_book_loaded = binary_book_loaded;
    n.cannot_open = cannot_open;
    n.format_error = format_error;
    n.cannot_load = report_cannot_load;
    n.body_error = body_error;
}

}  // namespace console
