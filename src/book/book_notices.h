// What the book loader tells the user, as a table of hooks that do nothing
// by default: a book loads with no screen (a test, a tool). The game
// installs the console's own messages at start-up (console/book_notices.h).
#pragma once

#include <cstdint>

namespace book {

struct BookNotices {
    // A text book loaded: its name as the user knows it, and its size.
    void (*text_book_loaded)(const char* name, int16_t size) = nullptr;
    // A binary book loaded, with its size.
    void (*binary_book_loaded)(int16_t size) = nullptr;
    // The file cannot be opened, or no book area is reserved.
    void (*cannot_open)() = nullptr;
    // The file is no binary book and does not open as a text book does.
    void (*format_error)() = nullptr;
    // The binary book at path, opened once, could not be read.
    void (*cannot_load)(const char* path) = nullptr;
    // The text book's body broke off at word `at`; its words up to there are
    // still in the area, but the built-in book is in use again. The user
    // sees where before play goes on.
    void (*body_error)(const char* name, int16_t at) = nullptr;
};

extern BookNotices book_notices;

// The loader's calls: each goes to its hook when one is installed.
void tell_text_book_loaded(const char* name, int16_t size);
void tell_binary_book_loaded(int16_t size);
void tell_cannot_open();
void tell_format_error();
void tell_cannot_load(const char* path);
void tell_body_error(const char* name, int16_t at);

}  // namespace book
