// The book's state and its words: the loaded book lives in the reserved area
// as little-endian words, exactly as the binary book file holds it.
#include "book/book_words.h"

#include "platform/file_image.h"

namespace book {

OpeningBook book;

int16_t book_word(int i) {
    if (book_area.bytes == nullptr || i < 0 || i >= BOOK_WORD_CAPACITY) return 0;
    return platform::image_word(book_area.bytes + BOOK_HEADER_BYTES, i);
}

void set_book_word(int i, int16_t value) {
    if (book_area.bytes == nullptr || i < 0 || i >= BOOK_WORD_CAPACITY) return;
    platform::set_image_word(book_area.bytes + BOOK_HEADER_BYTES, i, value);
}

int16_t used_book_word(int i) {
    if (book.book_tag >= 0) return book_word(i);
    if (i < 0 || i >= builtin_book_length) return 0;
    return builtin_book[i];
}

int32_t book_image_bytes() {
    return BOOK_HEADER_BYTES + 2 * (book.book_size + 2);
}

int skip_line(int i) {
    while (used_book_word(i) != BOOK_LINE_END) ++i;
    return i + 1;
}

}  // namespace book
