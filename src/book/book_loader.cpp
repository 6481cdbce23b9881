// The book loader: a text book parsed byte by byte into the area, or a binary
// book read whole as an image of it; either way the book ends with a line
// that starts with 0 and never runs past the area.
#include <cstring>

#include "book/book_notices.h"
#include "book/book_reader.h"
#include "book/book_words.h"
#include "platform/file_image.h"
#include "platform/files.h"

namespace book {

namespace {

constexpr int16_t CR = 13;
constexpr int16_t LF = 10;

bool is_digit(int16_t c) {
    return c >= '0' && c <= '9';
}

// Ends a comment: "}", CR, the end of the file, NUL or a byte of 128 or more
// (which reads as negative).
bool ends_comment(int16_t c, bool brace_ends) {
    return (brace_ends && c == '}') || c == CR || c <= 0;
}

// Appends the next word; false when the book is full. A move is taken only
// while a line end can still follow it, so the book can always be closed.
bool append_word(int16_t value) {
    const int limit = value == BOOK_LINE_END ? BOOK_MAX_SIZE : BOOK_MAX_SIZE - 1;
    if (book.book_size >= limit) return false;
    ++book.book_size;
    set_book_word(book.book_size, value);
    return true;
}

// The end mark behind the last word, and a second 0 when the last line was
// left without its line end, so a line starting with 0 always ends the book.
void close_book() {
    if (book.book_size > BOOK_MAX_SIZE - 1 && book_word(book.book_size) != 0) {
        book.book_size = static_cast<int16_t>(BOOK_MAX_SIZE - 1);
    }
    set_book_word(0, 0);
    set_book_word(book.book_size + 1, 0);
    if (book.book_size > 0 && book_word(book.book_size) != 0) set_book_word(book.book_size + 2, 0);
    write_book_header();
}

// Skips whole comment lines: each runs to CR, then LF and the next byte.
void skip_comment_lines(int16_t& c) {
    while (c == '{') {
        do {
            c = read_byte();
        } while (!ends_comment(c, false));
        read_byte();
        c = read_byte();
    }
}

// A move's digits and its "?"; false when the book is full.
bool read_move(int16_t& c) {
    int16_t value = 0;
    while (is_digit(c)) {
        value = static_cast<int16_t>(value * 10 + (c - '0'));
        c = read_byte();
    }
    if (c == '?') {
        value = static_cast<int16_t>(-value);
        c = read_byte();
    }
    return append_word(value);
}

// What may follow a move: a separator, a marker or a line end, then a
// comment with a possible continuation. False when the book is full.
bool read_after_move(int16_t& c) {
    if (c == ',') {
        c = read_byte();
    } else if (c == '=') {
        c = read_byte();
        if (!append_word(BOOK_MARKER)) return false;
    } else if (c == CR) {
        const int16_t next = read_byte();
        if (next == LF) {
            if (!append_word(BOOK_LINE_END)) return false;
            c = read_byte();
            skip_comment_lines(c);
        }
    }
    if (c == '{') {
        do {
            c = read_byte();
        } while (!ends_comment(c, true));
        c = read_byte();
        if (c == LF) {
            if (!append_word(BOOK_LINE_END)) return false;
            c = read_byte();
            if (c == '*') {
                --book.book_size;  // the next line continues this one
                c = read_byte();
            }
        }
        skip_comment_lines(c);
    }
    if (c == ',') c = read_byte();
    return true;
}

// The body of a text book; true when it ended properly.
bool read_body(int16_t c) {
    for (;;) {
        if (is_digit(c)) {
            if (!read_move(c) || !read_after_move(c)) return false;
            continue;
        }
        if (c == '.') return true;
        return read_byte() == 'e';
    }
}

// The built-in book is back in use; the words read stay in the area for
// the report.
void body_error(const char* file_name) {
    const int16_t at = book.book_size;
    book.book_size = 0;
    book.book_tag = -1;
    close_reader();
    tell_body_error(file_name, at);
}

int16_t load_binary(const char* path) {
    const int32_t got = platform::read_file(path, book_area.bytes, BOOK_AREA_BYTES);
    if (got < 0) {
        tell_cannot_load(path);
        return 1;
    }
    // The size is the header's, as the area was cleared for the load: words
    // a short file leaves out read as 0, so the book ends where the file did.
    std::memset(book_area.bytes + got, 0, static_cast<size_t>(BOOK_AREA_BYTES - got));
    const int size = book_area.bytes[2] | (book_area.bytes[3] << 8);
    book.book_size = static_cast<int16_t>(size < BOOK_MAX_SIZE ? size : BOOK_MAX_SIZE);
    close_book();
    tell_binary_book_loaded(book.book_size);
    return 0;
}

}  // namespace

void write_book_header() {
    if (book_area.bytes == nullptr) return;
    book_area.bytes[0] = '7';
    book_area.bytes[1] = '7';
    platform::set_image_word(book_area.bytes, 1, book.book_size);
}

int16_t load_book(const char* file_name) {
    return load_book_from(file_name, file_name);
}

int16_t load_book_from(const char* path, const char* file_name) {
    // Step 1.
    book.book_size = 0;
    if (book_area.bytes == nullptr || open_reader(path) == 0) {
        tell_cannot_open();
        return 1;
    }
    // Step 2.
    const int16_t first = read_byte();
    const int16_t second = read_byte();
    if (first == '7' && second == '7') {
        close_reader();
        return load_binary(path);
    }
    // Step 3.
    if (first != '=' || !is_digit(second)) {
        tell_format_error();
        close_reader();
        return 1;
    }
    // Step 4.
    book.book_tag = static_cast<int16_t>(second - '0');
    read_byte();
    read_byte();
    // Steps 5 and 7.
    if (!read_body(read_byte())) {
        body_error(file_name);  // Step 8.
        return 1;
    }
    // Step 6.
    close_reader();
    close_book();
    tell_text_book_loaded(file_name, book.book_size);
    return 0;
}

}  // namespace book
