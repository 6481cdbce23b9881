// Board and piece rendering: tile sets, squares, the frame, square numbers
// and the shadowed banner text. Owns the board geometry on the screen, the
// loaded tile set and the invert and cursor flags.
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

// The loaded tile set: images one after the other, image k at
// k * image_size; sized for the largest set (five 48x48 vga images).
constexpr int IMAGE_BUFFER_SIZE = 5 * 4 * 6 * 48;

struct TileSet {
    uint8_t image_buffer[IMAGE_BUFFER_SIZE];
};

extern TileSet tiles;

// Square looks besides the cell codes EMPTY and BLACK_MAN..WHITE_KING.
constexpr int16_t LOOK_BOARD = -1;  // whatever the board holds
constexpr int16_t LOOK_LIGHT = 6;   // light, unplayable square
constexpr int16_t LOOK_CURSOR = 7;  // cursor or highlighted square

// Board column and row to screen column and row, and back: half a turn
// when the board is shown inverted, which is its own inverse.
void turn_if_inverted(int16_t& column, int16_t& row);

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

// The cursor square at the top of a main-loop pass: look 7 when cursor_on,
// else the board's own content.
void show_cursor(int16_t column, int16_t row);
// One blink check of the cursor square, called on every poll of the main
// loop. blink_phase (the loop's own state) is bit 2 of the tick count at the
// last blink; when the bit changes the cursor is redrawn after a retrace,
// hidden while the bit is set, shown while it is clear.
void blink_cursor(int32_t& blink_phase, int16_t column, int16_t row);
// Between two polls of a main loop that found nothing to do: nothing can
// change before a key, a mouse change or the next blink.
void rest_until_blink();

}  // namespace screen
