// Drawing the board: single squares by look, the frame, the whole board,
// the corner under a closed menu, and the square numbers.
#include "screen/board_draw.h"

#include "rules/board.h"
#include "screen/video.h"

namespace screen {

namespace {

int16_t square_x(int16_t screen_column) {
    return static_cast<int16_t>(view.board_left + (screen_column - 1) * view.square_width);
}

int16_t square_y(int16_t screen_row) {
    return static_cast<int16_t>(video.board_top + (screen_row - 1) * view.square_height);
}

const uint8_t* image(int16_t index) {
    return tiles.image_buffer + index * view.image_size;
}

}  // namespace

void turn_if_inverted(int16_t& column, int16_t& row) {
    if (!view.board_inverted) return;
    column = static_cast<int16_t>(rules::variant.width + 1 - column);
    row = static_cast<int16_t>(rules::variant.height + 1 - row);
}

void draw_square_at(int16_t column, int16_t row, int16_t look) {
    turn_if_inverted(column, row);
    int16_t x = square_x(column), y = square_y(row);
    int16_t w = view.square_width, h = view.square_height;
    bool planar = video.video_mode == vga;
    switch (look) {
        case rules::EMPTY:
            fill_block(x, y, w, h, planar ? 0xFF : 0x00, 12);  // colour 3 / black
            break;
        case rules::BLACK_MAN:
        case rules::BLACK_KING:
        case rules::WHITE_MAN:
        case rules::WHITE_KING:
            blit_block(x, y, w, h, image(static_cast<int16_t>(look - 2)));
            break;
        case LOOK_LIGHT:
            fill_block(x, y, w, h, planar ? 0xFF : 0xAA, 6);  // colour 9 / stripes
            break;
        case LOOK_CURSOR:
            if (planar) {
                blit_block(x, y, w, h, image(4));
            } else {
                fill_block(x, y, w, h, 0xFF, 0);
            }
            break;
        default:
            break;  // no caller produces other looks
    }
}

void draw_square(int16_t column, int16_t row, int16_t look) {
    if (look == LOOK_BOARD) {
        int cell = row * rules::board.stride + column;
        look = cell >= 0 && cell < rules::BOARD_CELLS ? rules::board.cells[cell] : rules::OFF_BOARD;
        if (look == rules::OFF_BOARD) look = LOOK_LIGHT;
    }
    draw_square_at(column, row, look);
}

void draw_square_index(int16_t square, int16_t look) {
    int16_t stride = rules::board.stride;
    draw_square(static_cast<int16_t>(square % stride), static_cast<int16_t>(square / stride), look);
}

void draw_title_tile(int16_t column, int16_t row, int16_t image_index) {
    blit_block(square_x(column), square_y(row), view.square_width, view.square_height,
               image(image_index));
}

void draw_board_frame() {
    bool planar = video.video_mode == vga;
    int16_t width = static_cast<int16_t>(view.square_width * rules::variant.width);
    int16_t height = static_cast<int16_t>(view.square_height * rules::variant.height);
    int16_t right = static_cast<int16_t>(view.board_left + width);
    int16_t bottom = static_cast<int16_t>(video.board_top + height);
    uint8_t line = planar ? 0xFF : 0xAA;  // solid, or dotted on two colours
    fill_block(view.board_left, static_cast<int16_t>(video.board_top - 1), width, 1, line, 6);
    fill_block(view.board_left, bottom, width, 1, line, 6);
    fill_block(static_cast<int16_t>(view.board_left - 1), video.board_top, 1, height,
               planar ? 0x01 : 0x02, 6);
    fill_block(right, video.board_top, 1, height, 0x80, 6);
}

void draw_board() {
    apply_palette();
    for (int16_t c = 1; c <= rules::variant.width; ++c) {
        for (int16_t r = 1; r <= rules::variant.height; ++r) draw_square(c, r, LOOK_BOARD);
    }
    draw_board_frame();
}

void redraw_board_corner(int16_t text_columns, int16_t text_rows) {
    int16_t columns = static_cast<int16_t>(text_columns / view.square_width + 1);
    int16_t rows = static_cast<int16_t>(text_rows * video.char_height / view.square_height + 1);
    if (columns > rules::variant.width) columns = rules::variant.width;
    if (rows > rules::variant.height) rows = rules::variant.height;
    for (int16_t c = 1; c <= columns; ++c) {
        for (int16_t r = 1; r <= rows; ++r) {
            // Screen position c, r holds the board square that maps there.
            int16_t column = c, row = r;
            turn_if_inverted(column, row);
            draw_square(column, row, LOOK_BOARD);
        }
    }
    draw_board_frame();
}

void show_square_numbers() {
    if (video.video_mode != vga) return;
    const rules::BoardState& b = rules::board;
    for (int16_t i = 1; i <= b.square_count; ++i) {
        int16_t column = static_cast<int16_t>(b.number_square[i] % b.stride);
        int16_t row = static_cast<int16_t>(b.number_square[i] / b.stride);
        turn_if_inverted(column, row);
        int16_t x = square_x(column), y = square_y(row);
        if (i > 9) draw_glyph(x, y, static_cast<uint8_t>('0' + i / 10), 19);
        draw_glyph(static_cast<int16_t>(x + 1), y, static_cast<uint8_t>('0' + i % 10), 19);
    }
}

}  // namespace screen
