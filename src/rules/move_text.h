// The one writer of move text: square numbers joined by '-', or by 'x' for a
// capture when asked, with every landing square of a multi-jump.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

// Room for the longest move: a king taking every one of 39 pieces lands 39
// times, and each square is at most two digits and a separator.
constexpr int MOVE_TEXT_SIZE = 128;

// Writes the move along `path` (the from-cell, then each landing cell;
// count >= 2) as "11-15" or "15-24-31", or "15x24x31" when `capture_x` is
// set and the first hop is a jump. The text is cut to fit `size` and always
// ends with a NUL; returns its length. A cell that is not a numbered square
// is written as 0.
int write_move_text(char* out, int size, const Square* path, int count, bool capture_x);

// One step from `from` by `offset` (a step or a jump offset).
int write_step_text(char* out, int size, Square from, int16_t offset, bool capture_x);

// Whether offset is one of the four jump offsets of the current geometry.
bool is_jump_offset(int offset);
// Whether offset is one of the four step offsets of the current geometry.
bool is_step_offset(int offset);

}  // namespace rules
