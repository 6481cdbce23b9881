// Where the computer's move asks the opening book, as hooks that do nothing
// by default: the engine plays without a book until the book installs its
// own (book/engine_book.h), so the engine and its tests need no book.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace engine {

struct BookHooks {
    // The book's move continuing the game on the board: 0 none; 1 a move,
    // its cells in from and to; -1 a move whose squares are not on this
    // board (from and to left as they are).
    int16_t (*probe)(rules::Square& from, rules::Square& to) = nullptr;
    // The book's last answer is not played (the move is searched instead).
    void (*forget)() = nullptr;
};

extern BookHooks book_hooks;

}  // namespace engine
