// Board and piece rendering: tile sets, squares, the frame, square numbers
// and the shadowed banner text.
#pragma once

#include <cstdint>

namespace screen {

struct BoardView {
    int16_t square_width = 6;    // bytes
    int16_t square_height = 48;  // pixel rows
    int16_t board_left = 1;      // byte column of the first square
    int16_t image_size = 4 * 6 * 48;
    int16_t board_inverted = 0;
    int16_t cursor_on = 1;
    int16_t banner_colour = 19;
};

extern BoardView view;

void load_tiles(int16_t title_set);
void draw_square_at(int16_t column, int16_t row, int16_t look);
void draw_square(int16_t column, int16_t row, int16_t look);
void draw_square_index(int16_t square, int16_t look);
void draw_title_tile(int16_t column, int16_t row, int16_t image);
void draw_board_frame();
void draw_board();
void redraw_board_corner(int16_t text_columns, int16_t text_rows);
void show_square_numbers();
void draw_glyph(int16_t x, int16_t y, uint8_t ch, int16_t colour);
void gfx_put_char(uint8_t ch);
void gfx_put_string(const char* s);

}  // namespace screen
