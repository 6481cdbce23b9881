// The book's words as its loader, probe, walk and saver share them: the
// format, the built-in book, the words of the loaded book in the area, and
// the binary header. For the book, its dialogues and its tests.
//
// A book is a run of signed 16-bit words: 0 ends a line (a 0 at the start of
// a line ends the book), 1 is a transposition marker, from * 100 + to is a
// move in square numbers, and a negated move is known but never chosen.
// Lines start at word 1.
#pragma once

#include <cstdint>

#include "book/book.h"
#include "book/book_area.h"

namespace book {

constexpr int16_t BOOK_LINE_END = 0;
constexpr int16_t BOOK_MARKER = 1;
constexpr int BOOK_HEADER_BYTES = 20;
// Words in the area behind the header (word 0 has no meaning).
constexpr int BOOK_WORD_CAPACITY = 30000;
// Words a loaded book may hold: 1..29998, then the end mark.
constexpr int BOOK_MAX_SIZE = BOOK_WORD_CAPACITY - 2;

// Word 1.. of the built-in book, with its line ends and end mark.
extern const int16_t builtin_book[];
extern const int builtin_book_length;  // entries, word 0 included

// Word i (0..29999) of the loaded book, stored little-endian in the area as
// the binary file holds it. Outside the area, or with no area, reads 0.
int16_t book_word(int i);
void set_book_word(int i, int16_t value);

// The book in use, as the probe and the tools read it: the loaded words
// while book_tag >= 0, else the built-in book. Past its end every word is 0.
int16_t used_book_word(int i);

// The first word after the line end at or after word i of the book in use.
int skip_line(int i);

// Writes the magic "77" and book_size into the area's header.
void write_book_header();
// The bytes of the area a binary book file holds: the header, word 0, the
// book_size words and the end mark behind them (24 + 2 * book_size).
int32_t book_image_bytes();

}  // namespace book
