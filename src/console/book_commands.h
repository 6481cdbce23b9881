// The book's own commands and dialogues in the main loop: loading a book by
// name, saving it in binary, and the validation and position search over
// every line.
#pragma once

#include <cstdint>

namespace console {

// The load (CTRL-L) and binary save (CTRL-Z) commands, whole dialogues
// with their redraw; the main loop offers them only while book_tag >= 0.
void load_book_command();
void save_book_command();

// Saves the loaded book as a binary file: the area's first
// 24 + 2 * book_size bytes ("Write Error!\n" when that fails).
void save_book(const char* file_name);

// Validation (validate 1, CTRL-V) or position search (validate 0, d) over
// every line of the book in use; the game is restored afterwards.
void book_tools(int16_t validate);

}  // namespace console
