// The intro screen on which the board variant is chosen, with its variant
// line and its changing border of title tiles.
#pragma once

#include <cstdint>

namespace screen {

// Shows the intro and takes the variant keys until a space or a left click
// (last_key 32), ESC (27) or CTRL-C (3). Space and ESC reload the piece
// tiles before returning; CTRL-C, which ends the program, does not.
void intro_screen();

// The line of the current choices, at column 6 of row text_rows - 4; keeps
// the board's stride equal to width + 2.
void draw_variant_line();

// A border of random title tiles round the screen (title tiles loaded).
void draw_border_tiles();

// Changes one pair of border tiles at random.
void animate_border();

// Rows of the border: 25 in vga, 19 otherwise.
int16_t border_rows();

}  // namespace screen
