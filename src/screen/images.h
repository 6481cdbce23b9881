// The stored pixel art of the pieces, the cursor and the title tiles, as
// text tables (one character per pixel) in their large form; load_tiles turns
// them into the bit planes the blitter copies.
#pragma once

namespace screen::images {

constexpr int PIECE_IMAGES = 5;  // black man, black king, white man, white king, cursor
constexpr int TITLE_TILES = 3;

constexpr int VGA_PIECE_COLUMNS = 48, VGA_PIECE_ROWS = 48;  // hex digit per pixel
constexpr int CGA_PIECE_COLUMNS = 56, CGA_PIECE_ROWS = 23;  // '#' lit, '.' dark
constexpr int VGA_TITLE_COLUMNS = 24, VGA_TITLE_ROWS = 18;
constexpr int CGA_TITLE_COLUMNS = 24, CGA_TITLE_ROWS = 10;

extern const char* const vga_pieces[PIECE_IMAGES][VGA_PIECE_ROWS];
extern const char* const cga_pieces[PIECE_IMAGES][CGA_PIECE_ROWS];
extern const char* const vga_title_tiles[TITLE_TILES][VGA_TITLE_ROWS];
extern const char* const cga_title_tiles[TITLE_TILES][CGA_TITLE_ROWS];

}  // namespace screen::images
