// Saved games: the game record, its variant, its start position when it was
// set up by hand, and its comment, as a file of 16-bit little-endian words.
#pragma once

#include <cstdint>

namespace console {

constexpr int16_t GAME_FILE_MARK = 7000;  // word 0 is the move count plus this
constexpr int16_t GAME_FILE_MAX_MOVES = 1000;
constexpr int GAME_IMAGE_WORDS = 1999;  // the largest file a load reads
constexpr int GAME_IMAGE_BYTES = 2 * GAME_IMAGE_WORDS;

// Writes the game in play ("Write Error!\n" when the file cannot be
// written). A game of more than 1000 moves does not fit the format: it is
// refused with a message and file_error 1.
void save_game(const char* file_name);

// Reads a saved game and makes it the game in play: the variant, the start
// position, the moves replayed up to the first one that does not fit, the
// comment, the redrawn screen and the cursor on column 1, row 1. A file
// that cannot be opened ("Cannot load ", file_error 1), is not a game file,
// or holds a variant or start position out of range ("Not a game file!",
// file_error 0) changes nothing.
// Returns 0 when the game was loaded, 1 otherwise.
int16_t load_game(const char* file_name);

// The screen of the variant with the loaded game on it, the board cursor
// on column 1, row 1: the end of a load.
void show_loaded_game();

// load_game without the screen: the file read, checked and replayed into the
// game record and the board. Returns 0 when the game was taken, 1 otherwise.
int16_t read_game_file(const char* file_name);

// The checks and set-up of a load for a file image in memory (count bytes),
// without the replay: the variant, the initial board, the record, the start
// position on the board and the comment. 0 when taken, 1 when the bytes are
// no game file or hold values out of range (the game is then untouched).
int16_t take_game_image(const uint8_t* bytes, int32_t count);

// The file image of the game in play, as save_game writes it; its length
// in bytes, or 0 when the game cannot be saved (more than 1000 moves or a
// negative move count).
int32_t build_game_image(uint8_t* image, int32_t capacity);

}  // namespace console
