// The book loader's notices: each call forwarded to its hook, if any.
#include "book/book_notices.h"

namespace book {

BookNotices book_notices;

void tell_text_book_loaded(const char* name, int16_t size) {
    if (book_notices.text_book_loaded) book_notices.text_book_loaded(name, size);
}

void tell_binary_book_loaded(int16_t size) {
    if (book_notices.binary_book_loaded) book_notices.binary_book_loaded(size);
}

void tell_cannot_open() {
    if (book_notices.cannot_open) book_notices.cannot_open();
}

void tell_format_error() {
    if (book_notices.format_error) book_notices.format_error();
}

void tell_cannot_load(const char* path) {
    if (book_notices.cannot_load) book_notices.cannot_load(path);
}

void tell_body_error(const char* name, int16_t at) {
    if (book_notices.body_error) book_notices.body_error(name, at);
}

}  // namespace book
