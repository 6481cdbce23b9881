// The opening book as the rest of the program uses it: which book is in
// use, loading a book (the start-up book or one by name), and the probe
// that answers a move during play. The book's words are in book/book_words.h;
// its commands and dialogues belong to the console (console/book_commands.h).
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace book {

constexpr int BOOK_FILE_NAME_SIZE = 40;

struct OpeningBook {
    int16_t book_size = 0;  // words 1..book_size loaded; 0 when none
    int16_t book_tag = -1;  // -1 built-in book in use; 0..9 the loaded text book's digit
    char book_file_name[BOOK_FILE_NAME_SIZE] = "sbook.txt";
};

extern OpeningBook book;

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

}  // namespace book
