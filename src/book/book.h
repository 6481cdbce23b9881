// The opening book: the book words, the built-in book, the loaded book in
// the reserved area with its size, tag and file name, the text and binary
// loaders, the binary save, the probe during play and the checking tools.
//
// A book is a run of signed 16-bit words: 0 ends a line (a 0 at the start of
// a line ends the book), 1 is a transposition marker, from * 100 + to is a
// move in square numbers, and a negated move is known but never chosen.
// Lines start at word 1.
#pragma once

#include <cstdint>

#include "book/book_area.h"
#include "rules/board.h"

namespace book {

constexpr int16_t BOOK_LINE_END = 0;
constexpr int16_t BOOK_MARKER = 1;
constexpr int BOOK_HEADER_BYTES = 20;
// Words in the area behind the header (word 0 has no meaning).
constexpr int BOOK_WORD_CAPACITY = 30000;
// Words a loaded book may hold: 1..29998, then the end mark.
constexpr int BOOK_MAX_SIZE = BOOK_WORD_CAPACITY - 2;
constexpr int BOOK_FILE_NAME_SIZE = 40;

struct OpeningBook {
    int16_t book_size = 0;  // words 1..book_size loaded; 0 when none
    int16_t book_tag = -1;  // -1 built-in book in use; 0..9 the loaded text book's digit
    char book_file_name[BOOK_FILE_NAME_SIZE] = "sbook.txt";
};

extern OpeningBook book;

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

// Loads a text or binary book into the area, with every message of the
// loader. Returns 0 when a book was loaded, 1 otherwise.
int16_t load_book(const char* file_name);
// load_book of the file at path, naming it shown_name in its messages (the
// start-up book is named as the user knows it, wherever it was found).
int16_t load_book_from(const char* path, const char* shown_name);

// The start-up book: book_file_name ("sbook.txt") in the working directory,
// else in the installed data directory, else in the source tree's data
// directory; load_start_book loads the first one found.
const char* find_start_book();
int16_t load_start_book();

// Writes the magic "77" and book_size into the area's header.
void write_book_header();
// Saves the loaded book as a binary file: the area's first
// 24 + 2 * book_size bytes ("Write Error!\n" when that fails).
void save_book(const char* file_name);

// The load (CTRL-L) and binary save (CTRL-Z) commands, whole dialogues
// with their redraw; the main loop offers them only while book_tag >= 0.
void load_book_command();
void save_book_command();

struct BookProbe {
    int16_t book_move = 0;      // the probe's answer in book form; 0 none
    int16_t book_rewrites = 0;  // transposition rewrites of the last probe
};

extern BookProbe probe;

// Asks the book in use for a move continuing the game; the answer is left
// in probe.book_move.
void probe_book();

// The board cells of a book move; false when a square number lies outside
// 1..square_count, so a damaged book's move is rejected as illegal.
bool book_move_cells(int16_t move, rules::Square& from, rules::Square& to);

// Validation (validate 1, CTRL-V) or position search (validate 0, d) over
// every line of the book in use; the game is restored afterwards.
void book_tools(int16_t validate);

}  // namespace book
