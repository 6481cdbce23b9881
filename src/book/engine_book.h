// The opening book as the engine's move choice asks it (engine/book_hooks.h).
#pragma once

namespace book {

// Puts the book's probe into engine::book_hooks (the game's start-up, the
// command-line tools and the tests that play with the book).
void install_engine_book();

}  // namespace book
