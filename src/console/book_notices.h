// The console's messages for the book loader: what a load says in the game.
#pragma once

namespace console {

// Installs the console's hooks in book::book_notices; the program does it
// at start-up, before the start-up book is read.
void install_book_notices();

}  // namespace console
