// Board and piece rendering: geometry of every tile set, square looks, the
// frame, inversion, square numbers, banner text and the cursor blink.
#include "screen/board_draw.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/board.h"
#include "screen/images.h"
#include "screen/sound.h"
#include "screen/video.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;
namespace images = screen::images;

class BoardDrawTest : public ScreenTest {
   protected:
    // Top-left pixel of the square at screen column c, row r.
    static int square_px(int c) {
        return 8 * (screen::view.board_left + (c - 1) * screen::view.square_width);
    }
    static int square_py(int r) {
        return screen::video.board_top + (r - 1) * screen::view.square_height;
    }

    // The colour one art character stands for.
    static int art_colour(char ch) {
        if (ch == '#') return 1;
        if (ch == '.') return 0;
        return ch >= 'a' ? ch - 'a' + 10 : ch - '0';
    }

    // Whether every pixel of the square at screen c, r matches the art
    // image seen through the cut (left, top).
    void expect_square_shows(int c, int r, const char* const* art, int left, int top) {
        bool planar = screen::video.video_mode == screen::vga;
        int w = screen::view.square_width * 8, h = screen::view.square_height;
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int want = art_colour(art[top + y][left + x]);
                int got = planar ? colour_at(square_px(c) + x, square_py(r) + y)
                                 : (lit_at(square_px(c) + x, square_py(r) + y) ? 1 : 0);
                if (got != want) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "square " << c << "," << r;
    }

    // Whether every pixel of the square is one colour (or lit/dark pattern).
    void expect_square_filled(int c, int r, int colour) {
        int w = screen::view.square_width * 8, h = screen::view.square_height, wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (colour_at(square_px(c) + x, square_py(r) + y) != colour) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "square " << c << "," << r << " colour " << colour;
    }

    // The colour draw_glyph gives pixel i, j of a cell: 15 on the strokes,
    // black for the shadow one right and one down, else the background.
    static int glyph_colour(const uint8_t* glyph, int i, int j, int colour) {
        if ((glyph[j] >> (7 - i)) & 1) return 15;
        const uint8_t above = glyph[j > 0 ? j - 1 : 0];
        if ((colour & 16) && i > 0 && ((above >> (8 - i)) & 1)) return 0;
        return colour & 15;
    }

    void expect_glyph(int byte_x, int y, uint8_t ch, int colour) {
        const uint8_t* glyph = screen::video.glyph_table + ch * 16;
        int wrong = 0;
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 8; ++i) {
                if (colour_at(byte_x * 8 + i, y + j) != glyph_colour(glyph, i, j, colour)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "glyph " << int(ch) << " at byte " << byte_x << ", row " << y;
    }
};

// The art is edited by hand: every row must have its full width and only
// the characters its encoding knows.
template <size_t N>
void expect_art(const char* const (&art)[N], size_t columns, const char* alphabet,
                const char* name) {
    for (size_t row = 0; row < N; ++row) {
        std::string line = art[row];
        EXPECT_EQ(line.size(), columns) << name << " row " << row;
        EXPECT_EQ(line.find_first_not_of(alphabet), std::string::npos) << name << " row " << row;
    }
}

TEST(StoredArt, RowsHaveTheirWidthAndKnownCharacters) {
    const char* hex = "0123456789abcdef";
    for (int k = 0; k < images::PIECE_IMAGES; ++k) {
        expect_art(images::vga_pieces[k], images::VGA_PIECE_COLUMNS, hex, "vga piece");
        expect_art(images::cga_pieces[k], images::CGA_PIECE_COLUMNS, "#.", "cga piece");
    }
    for (int k = 0; k < images::TITLE_TILES; ++k) {
        expect_art(images::vga_title_tiles[k], images::VGA_TITLE_COLUMNS, hex, "vga tile");
        expect_art(images::cga_title_tiles[k], images::CGA_TITLE_COLUMNS, "#.", "cga tile");
    }
    // The fifth cga image is never drawn and stays blank.
    expect_art(images::cga_pieces[4], images::CGA_PIECE_COLUMNS, ".", "cga blank");
}

TEST_F(BoardDrawTest, StandardVgaBoardAndFrame) {
    start(screen::vga, 8, 8, 0);
    screen::draw_board();
    // Squares of 48 by 48 from x 8..391, y 18..401; (1,1) is light, (2,1) dark.
    EXPECT_EQ(colour_at(8, 18), 9);
    EXPECT_EQ(colour_at(391, 401), 9);
    expect_square_filled(1, 1, 9);
    expect_square_filled(2, 1, 3);
    for (int x = 8; x <= 391; ++x) {
        ASSERT_EQ(colour_at(x, 17), 9) << x;
        ASSERT_EQ(colour_at(x, 402), 9) << x;
    }
    for (int y = 18; y <= 401; ++y) {
        ASSERT_EQ(colour_at(7, y), 9) << y;
        ASSERT_EQ(colour_at(392, y), 9) << y;
        ASSERT_EQ(colour_at(6, y), 0) << y;  // rest of the frame's bytes
        ASSERT_EQ(colour_at(393, y), 0) << y;
    }
    // The lines do not meet at the corners.
    EXPECT_EQ(colour_at(7, 17), 0);
    EXPECT_EQ(colour_at(392, 402), 0);
    EXPECT_EQ(colour_at(100, 403), 0);
    const platform::Frame& f = picture();
    expect_dac(f, 20, 30, 0, 35, 35);  // light square, colour 9
    expect_dac(f, 70, 30, 0, 25, 25);  // empty dark square, colour 3
}

TEST_F(BoardDrawTest, PiecesShowTheirStoredImages) {
    start(screen::vga, 8, 8, 1);
    screen::draw_board();
    expect_square_shows(2, 1, images::vga_pieces[2], 0, 0);  // white man
    expect_square_shows(1, 8, images::vga_pieces[0], 0, 0);  // black man
    const int16_t kings[2] = {rules::BLACK_KING, rules::WHITE_KING};
    for (int16_t king : kings) {
        screen::draw_square_at(4, 5, king);
        expect_square_shows(4, 5, images::vga_pieces[king - 2], 0, 0);
    }
    screen::draw_square(4, 5, screen::LOOK_CURSOR);  // a framed empty square
    expect_square_shows(4, 5, images::vga_pieces[4], 0, 0);
    EXPECT_EQ(colour_at(square_px(4), square_py(5)), 8);
    EXPECT_EQ(colour_at(square_px(4) + 24, square_py(5) + 24), 3);
}

struct TileCase {
    int16_t mode, width, height, title;
    int16_t square_width, square_height, image_size;
};

TEST_F(BoardDrawTest, TileSetFollowsModeAndBoardSize) {
    const TileCase cases[] = {
        {screen::vga, 8, 8, 0, 6, 48, 1152}, {screen::vga, 9, 9, 0, 6, 48, 1152},
        {screen::vga, 10, 8, 0, 5, 40, 800}, {screen::vga, 4, 10, 0, 5, 40, 800},
        {screen::cga, 8, 8, 0, 7, 23, 161},  {screen::ega, 9, 4, 0, 6, 19, 114},
        {screen::cga, 8, 9, 0, 6, 19, 114},  {screen::vga, 8, 8, 1, 3, 18, 216},
        {screen::cga, 10, 10, 1, 3, 10, 30},
    };
    for (const TileCase& c : cases) {
        rules::variant.width = c.width;
        rules::variant.height = c.height;
        screen::video.video_mode = c.mode;
        screen::load_tiles(c.title);
        EXPECT_EQ(screen::view.square_width, c.square_width) << c.width << "x" << c.height;
        EXPECT_EQ(screen::view.square_height, c.square_height) << c.width << "x" << c.height;
        EXPECT_EQ(screen::view.image_size, c.image_size) << c.width << "x" << c.height;
    }
}

TEST_F(BoardDrawTest, SmallVgaPiecesAreCutFromTheCentre) {
    start(screen::vga, 10, 8, 0);
    for (int16_t look = rules::BLACK_MAN; look <= screen::LOOK_CURSOR; ++look) {
        if (look == screen::LOOK_LIGHT) continue;
        screen::draw_square_at(3, 2, look);
        expect_square_shows(3, 2, images::vga_pieces[look == screen::LOOK_CURSOR ? 4 : look - 2], 4,
                            4);
    }
    screen::draw_board();
    EXPECT_EQ(colour_at(8 + 400 - 1, 18 + 320 - 1), 9);  // last square of 10x8
    EXPECT_EQ(colour_at(8 + 400, 100), 9);               // right frame at x 408
}

TEST_F(BoardDrawTest, NineByNineVgaKeepsLargeSquares) {
    start(screen::vga, 9, 9, 1);
    screen::draw_board();
    EXPECT_EQ(colour_at(8, 18 + 9 * 48), 9);  // bottom frame at row 450
    EXPECT_EQ(colour_at(8 + 9 * 48, 18), 9);  // right frame at x 440
}

TEST_F(BoardDrawTest, TwoColourBoards) {
    start(screen::cga, 8, 8, 1);
    screen::draw_board();
    // 56 by 23 squares: rows 2..185; the dotted frame at y 1 and 186, x 6 and 456.
    expect_square_shows(2, 1, images::cga_pieces[2], 0, 0);
    expect_square_shows(1, 8, images::cga_pieces[0], 0, 0);
    EXPECT_EQ(platform::vram_read(8192 + 0 * 80 + 1), 0xAA);  // y 1: top frame
    EXPECT_EQ(platform::vram_read(93 * 80 + 1), 0xAA);        // y 186: bottom frame
    EXPECT_TRUE(lit_at(6, 100));
    EXPECT_TRUE(lit_at(456, 100));
    EXPECT_FALSE(lit_at(7, 100));
    // The cursor is a solid white block that hides the piece.
    screen::draw_square(2, 1, screen::LOOK_CURSOR);
    for (int y = 0; y < 23; ++y)
        EXPECT_EQ(platform::vram_read(screen::screen_offset(8, int16_t(2 + y))), 0xFF);

    start(screen::cga, 9, 4, 1);
    screen::draw_board();
    EXPECT_EQ(screen::view.square_width, 6);
    expect_square_shows(2, 1, images::cga_pieces[2], 4, 2);
    EXPECT_TRUE(lit_at(8 + 9 * 48, 50));  // right frame
}

TEST_F(BoardDrawTest, OffBoardCellsShowAsLightSquares) {
    start(screen::vga, 8, 8, 1);
    rules::board.cells[1 * rules::board.stride + 2] =
        rules::OFF_BOARD;  // a removed playable square
    screen::draw_square(2, 1, screen::LOOK_BOARD);
    expect_square_filled(2, 1, 9);
    screen::draw_square_index(static_cast<int16_t>(8 * rules::board.stride + 1), rules::EMPTY);
    expect_square_filled(1, 8, 3);
}

TEST_F(BoardDrawTest, InvertedBoardTurnsHalfATurn) {
    start(screen::vga, 8, 8, 1);
    screen::view.board_inverted = 1;
    screen::draw_board();
    // Board (1,1) is light and shows bottom-right; the white man of board
    // (2,1) shows at screen column 7, row 8; the black man of (1,8) at (8,1).
    expect_square_filled(8, 8, 9);
    expect_square_shows(7, 8, images::vga_pieces[2], 0, 0);
    expect_square_shows(8, 1, images::vga_pieces[0], 0, 0);
    screen::draw_square(1, 1, screen::LOOK_CURSOR);
    expect_square_shows(8, 8, images::vga_pieces[4], 0, 0);
}

TEST_F(BoardDrawTest, CornerRedrawCoversOnlyTheMenuArea) {
    start(screen::vga, 4, 10, 1);
    screen::draw_board();
    screen::fill_block(0, 0, 80, 480, 0xFF, 1);  // colour 14 everywhere, like a menu
    screen::redraw_board_corner(20, 12);
    // Columns 1..4 and rows 1..5 of 40 by 40 squares come back, row 6 not.
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 4; ++c)
            EXPECT_NE(colour_at(square_px(c) + 20, square_py(r) + 20), 14) << c << "," << r;
    }
    EXPECT_EQ(colour_at(square_px(1) + 20, square_py(6) + 20), 14);
    EXPECT_EQ(colour_at(7, 300), 9);    // the frame is redrawn
    EXPECT_EQ(colour_at(200, 30), 14);  // right of the board untouched
}

TEST_F(BoardDrawTest, SquareNumbersStandInTheirSquares) {
    start(screen::vga, 8, 8, 1);
    screen::draw_board();
    screen::show_square_numbers();
    for (int16_t i = 1; i <= rules::board.square_count; ++i) {
        int cell = rules::board.number_square[i];
        int x = 1 + (cell % rules::board.stride - 1) * 6;
        int y = 18 + (cell / rules::board.stride - 1) * 48;
        SCOPED_TRACE(i);
        if (i > 9) expect_glyph(x, y, static_cast<uint8_t>('0' + i / 10), 19);
        expect_glyph(x + 1, y, static_cast<uint8_t>('0' + i % 10), 19);
    }
    // Square 5 keeps its first byte column as it was: the art's leftmost byte.
    int cell = rules::board.number_square[5];
    int x = 8 * (1 + (cell % rules::board.stride - 1) * 6),
        y = 18 + (cell / rules::board.stride - 1) * 48;
    EXPECT_EQ(colour_at(x + 3, y + 3), 3);
}

TEST_F(BoardDrawTest, GlyphShadowFallsRightAndDown) {
    start(screen::vga);
    static uint8_t font[256 * 16] = {};
    font['x' * 16 + 0] = 0x80;  // top-left pixel: shadow only to the right
    font['x' * 16 + 5] = 0x01;  // rightmost pixel: its shadow leaves the cell
    font['x' * 16 + 9] = 0x10;
    screen::video.glyph_table = font;
    screen::draw_glyph(10, 100, 'x', 25);
    EXPECT_EQ(colour_at(80, 100), 15);
    EXPECT_EQ(colour_at(81, 100), 0);  // right, same row (top row)
    EXPECT_EQ(colour_at(81, 101), 0);  // right and down
    EXPECT_EQ(colour_at(80, 101), 9);
    EXPECT_EQ(colour_at(87, 105), 15);
    EXPECT_EQ(colour_at(80, 106), 9);  // never in the leftmost column
    EXPECT_EQ(colour_at(84, 110), 0);
    EXPECT_EQ(colour_at(83, 109), 15);
    EXPECT_EQ(colour_at(84, 109), 9);
    screen::draw_glyph(11, 100, 'x', 3);  // no shadow: a plain colour 3 cell
    EXPECT_EQ(colour_at(89, 101), 3);
    EXPECT_EQ(colour_at(88, 100), 15);
    screen::draw_glyph(80, 100, 'x', 25);  // off the screen: nothing, no wrap
    EXPECT_EQ(colour_at(0, 101), 0);
}

TEST_F(BoardDrawTest, BannerTextPositions) {
    start(screen::vga);
    console::set_cursor(52, 1);
    screen::view.banner_colour = 19;
    screen::gfx_put_string("ABCDEFGHIJKLMNOPQRS");
    for (int x = 52; x <= 70; ++x) expect_glyph(x, 0, static_cast<uint8_t>('A' + x - 52), 19);
    EXPECT_EQ(colour_at(51 * 8 + 4, 8), 0);
    EXPECT_EQ(colour_at(71 * 8 + 4, 8), 0);
    EXPECT_EQ(colour_at(60 * 8 + 4, 16), 0);

    // A line feed keeps the column, a carriage return goes to column 0.
    console::set_cursor(10, 3);
    screen::gfx_put_string("A\nB\rC");
    expect_glyph(10, 32, 'A', 19);
    expect_glyph(11, 48, 'B', 19);
    expect_glyph(0, 48, 'C', 19);
    EXPECT_EQ(console::text.text_column, 1);
    // Past column 79 the text goes on at column 0 of the next row.
    console::set_cursor(79, 6);
    screen::gfx_put_string("YZ");
    expect_glyph(79, 80, 'Y', 19);
    expect_glyph(0, 96, 'Z', 19);
}

TEST_F(BoardDrawTest, BannerTextOnTwoColoursIsTeletypeText) {
    start(screen::cga);
    console::set_cursor(52, 1);
    screen::gfx_put_string("ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(text_row(1).substr(50, 21), " ABCDEFGHIJKLMNOPQRS ");
    console::set_cursor(5, 40);  // rows are held to 25
    screen::gfx_put_string("Q");
    EXPECT_EQ(text_row(25)[4], 'Q');
}

TEST_F(BoardDrawTest, TitleTilesAndTheirGrid) {
    screen::video.video_mode = screen::vga;
    screen::load_tiles(1);
    screen::enter_graphics();
    for (int16_t t = 0; t < 3; ++t) {
        screen::draw_title_tile(static_cast<int16_t>(2 + t), 3, t);
        expect_square_shows(2 + t, 3, images::vga_title_tiles[t], 0, 0);
    }
    screen::video.video_mode = screen::cga;
    screen::load_tiles(1);
    screen::enter_graphics();
    screen::draw_title_tile(26, 19, 2);
    expect_square_shows(26, 19, images::cga_title_tiles[2], 0, 0);
    EXPECT_EQ(square_px(26) + 23, 631);
    EXPECT_EQ(square_py(19) + 9, 191);
}

TEST_F(BoardDrawTest, CursorBlinksOnTickBitTwo) {
    start(screen::vga, 8, 8, 1);
    screen::draw_board();
    screen::sound.retrace_ok = 0;
    const int64_t tick_us = 54925;
    int32_t phase = 0;
    auto at_tick = [&](double ticks) { backend.time_us = static_cast<int64_t>(ticks * tick_us); };

    at_tick(1.5);  // bit 2 clear, as remembered: nothing drawn
    screen::blink_cursor(phase, 4, 5);
    expect_square_filled(4, 5, 3);
    at_tick(4.5);  // bit 2 set: the board's own square
    screen::blink_cursor(phase, 4, 5);
    EXPECT_EQ(phase, 4);
    expect_square_filled(4, 5, 3);
    at_tick(8.5);  // clear again: the cursor frame
    screen::blink_cursor(phase, 4, 5);
    expect_square_shows(4, 5, images::vga_pieces[4], 0, 0);

    screen::view.cursor_on = 0;  // the phase still follows, nothing is drawn
    screen::draw_square(4, 5, screen::LOOK_BOARD);
    at_tick(12.5);
    screen::blink_cursor(phase, 4, 5);
    at_tick(16.5);
    screen::blink_cursor(phase, 4, 5);
    EXPECT_EQ(phase, 0);
    expect_square_filled(4, 5, 3);
    screen::show_cursor(4, 5);
    expect_square_filled(4, 5, 3);
    screen::view.cursor_on = 1;
    screen::show_cursor(4, 5);
    expect_square_shows(4, 5, images::vga_pieces[4], 0, 0);
}

}  // namespace
