// Video modes, palettes, the curtain and the raw blit and fill on the
// emulated planar and interleaved screens.
#include "screen/video.h"

#include <gtest/gtest.h>

#include "console/text.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "screen/board_draw.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

class VideoTest : public ScreenTest {
   protected:
    void enter(int16_t mode) {
        screen::video.video_mode = mode;
        screen::enter_graphics();
    }
};

struct FillCase {
    uint8_t pattern;
    uint16_t mask;
    int lit_colour;  // colour of a pixel whose pattern bit is 1
};

TEST_F(VideoTest, VgaFillColourComesFromThePlaneMask) {
    const FillCase cases[] = {
        {0xFF, 6, 9}, {0xFF, 12, 3}, {0xFF, 1, 14}, {0x00, 0, 0}, {0x80, 6, 9}};
    enter(screen::vga);
    for (const FillCase& c : cases) {
        screen::fill_block(10, 20, 2, 3, c.pattern, c.mask);
        for (int x = 80; x < 96; ++x) {
            bool bit = (c.pattern >> (7 - x % 8)) & 1;
            EXPECT_EQ(colour_at(x, 21), bit ? c.lit_colour : 0) << "mask " << c.mask << " x " << x;
        }
        EXPECT_EQ(colour_at(79, 21), 0);  // outside the rectangle
        EXPECT_EQ(colour_at(80, 23), 0);
    }
}

TEST_F(VideoTest, DrawingLeavesThePlaneRegistersAtRest) {
    enter(screen::vga);
    screen::fill_block(0, 0, 1, 1, 0xFF, 6);
    platform::vram_write(80, 0xFF);  // a plain write must reach all four planes
    EXPECT_EQ(colour_at(0, 1), 15);
    const uint8_t image[4] = {0xFF, 0x00, 0xFF, 0x00};  // 1x1 byte, planes 0..3
    screen::blit_block(0, 2, 1, 1, image);
    EXPECT_EQ(colour_at(3, 2), 5);
    platform::vram_write(240, 0xFF);
    EXPECT_EQ(colour_at(0, 3), 15);
}

TEST_F(VideoTest, VgaBlitConsumesThePlanesOneAfterAnother) {
    enter(screen::vga);
    // Two bytes by two rows: plane 0 all set, plane 1 only its second row,
    // plane 2 only the second byte, plane 3 nothing.
    const uint8_t image[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF,
                               0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00};
    screen::blit_block(3, 100, 2, 2, image);
    EXPECT_EQ(colour_at(24, 100), 1);
    EXPECT_EQ(colour_at(32, 100), 5);
    EXPECT_EQ(colour_at(24, 101), 3);
    EXPECT_EQ(colour_at(39, 101), 7);
}

TEST_F(VideoTest, TwoColourRowsInterleaveInTwoBanks) {
    enter(screen::cga);
    screen::fill_block(5, 1, 1, 1, 0xA5, 6);
    EXPECT_EQ(platform::vram_read(8192 + 5), 0xA5);
    EXPECT_EQ(platform::vram_read(5), 0x00);
    screen::fill_block(7, 6, 2, 2, 0xFF, 0);
    EXPECT_EQ(platform::vram_read(3 * 80 + 7), 0xFF);
    EXPECT_EQ(platform::vram_read(8192 + 3 * 80 + 8), 0xFF);
    const uint8_t image[2] = {0x81, 0x18};
    screen::blit_block(40, 9, 1, 2, image);
    EXPECT_EQ(platform::vram_read(8192 + 4 * 80 + 40), 0x81);
    EXPECT_EQ(platform::vram_read(5 * 80 + 40), 0x18);
}

struct GeometryCase {
    int16_t mode;
    int16_t square_width;
    int16_t board_width;
    int16_t panel_column;
    int bios_mode;
    int16_t text_rows, char_height, board_top;
};

TEST_F(VideoTest, EnterGraphicsSetsModeGeometryAndPanelColumn) {
    const GeometryCase cases[] = {
        {screen::vga, 6, 8, 52, 0x12, 30, 16, 18},  // 52 exactly
        {screen::cga, 7, 8, 60, 6, 25, 8, 2},       {screen::ega, 7, 8, 60, 6, 25, 8, 2},
        {screen::vga, 6, 10, 64, 0x12, 30, 16, 18},  // held to 64
        {screen::vga, 6, 4, 52, 0x12, 30, 16, 18},   // held to 52
    };
    for (const GeometryCase& c : cases) {
        screen::view.square_width = c.square_width;
        rules::variant.width = c.board_width;
        enter(c.mode);
        EXPECT_EQ(console::text.panel_column, c.panel_column) << c.board_width;
        EXPECT_EQ(platform::video_mode(), c.bios_mode);
        EXPECT_EQ(screen::video.text_rows, c.text_rows);
        EXPECT_EQ(screen::video.char_height, c.char_height);
        EXPECT_EQ(screen::video.board_top, c.board_top);
        EXPECT_EQ(screen::video.glyph_table, platform::graphics_font());
    }
}

// Colours 0..15 side by side, one byte column each, on row 0.
void paint_all_colours() {
    for (int colour = 0; colour < 16; ++colour) {
        uint8_t image[4];
        for (int p = 0; p < 4; ++p) image[p] = (colour >> p & 1) ? 0xFF : 0x00;
        screen::blit_block(static_cast<int16_t>(colour), 0, 1, 1, image);
    }
}

struct Dac {
    int r, g, b;
};

TEST_F(VideoTest, ApplyPaletteSetsNormalAndAlternativeColours) {
    const Dac normal[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 25, 25},
                            {42, 0, 0},   {42, 0, 42},  {40, 20, 5},  {42, 42, 42},
                            {21, 21, 21}, {0, 35, 35},  {21, 63, 21}, {21, 63, 63},
                            {63, 21, 21}, {58, 40, 20}, {58, 29, 7},  {60, 60, 60}};
    Dac alternative[16];
    for (int i = 0; i < 16; ++i) alternative[i] = normal[i];
    alternative[3] = {0, 15, 15};
    alternative[6] = {30, 15, 2};
    alternative[9] = {0, 25, 25};
    alternative[14] = {45, 22, 2};

    enter(screen::vga);
    paint_all_colours();
    for (const int16_t alt : {int16_t{0}, int16_t{16}, int16_t{0}}) {
        screen::video.alt_colours = alt;
        screen::apply_palette();
        const platform::Frame& f = picture();
        for (int colour = 0; colour < 16; ++colour) {
            const Dac& d = alt ? alternative[colour] : normal[colour];
            SCOPED_TRACE(testing::Message() << "alt " << alt << " colour " << colour);
            expect_dac(f, colour * 8 + 3, 0, d.r, d.g, d.b);
        }
    }
}

TEST_F(VideoTest, CurtainHidesDrawingUntilLifted) {
    screen::video.video_mode = screen::vga;
    screen::curtain(1);
    paint_all_colours();
    screen::fill_block(0, 100, 80, 50, 0xFF, 6);
    {
        const platform::Frame& f = picture();
        ASSERT_EQ(f.height, 480);
        for (int i = 0; i < f.width * f.height; ++i) {
            ASSERT_EQ(f.pixels[i] & 0xFFFFFF, 0u) << "pixel " << i;
        }
    }
    screen::curtain(0);
    const platform::Frame& f = picture();
    expect_dac(f, 100, 120, 0, 35, 35);
    expect_dac(f, 15 * 8, 0, 60, 60, 60);
}

TEST_F(VideoTest, OutsideVgaPaletteCallsChangeNothing) {
    enter(screen::cga);
    screen::fill_block(0, 0, 80, 200, 0xFF, 6);
    screen::blank_palette();
    screen::set_text_colour(4);
    screen::curtain(0);
    const platform::Frame& f = picture();
    ASSERT_EQ(f.height, 200);
    EXPECT_EQ(f.pixels[50 * 640 + 50] & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(VideoTest, TextAttributesPaintRowsOrTheWholeScreen) {
    screen::paint_text_attributes(14, 0);
    EXPECT_EQ(platform::video_mode(), 3);
    platform::vram_write(24 * 160, 'A');
    platform::vram_write(23 * 160 + 2, 'B');
    screen::paint_text_attributes(15, 25);
    EXPECT_EQ(platform::vram_read(24 * 160), 'A');  // the character stays
    for (int c = 0; c < 80; ++c) {
        EXPECT_EQ(platform::vram_read(static_cast<uint32_t>(24 * 160 + c * 2 + 1)), 15);
        EXPECT_EQ(platform::vram_read(static_cast<uint32_t>(23 * 160 + c * 2 + 1)), 14);
    }
    EXPECT_EQ(platform::vram_read(0 * 160 + 1), 14);
    EXPECT_EQ(platform::vram_read(23 * 160 + 2), 'B');
}

TEST_F(VideoTest, ModeChangeQuestionTakesOnlyCEV) {
    rules::setup_board(1);
    enter(screen::vga);
    for (uint8_t key : {'x', ' ', 'e'}) platform::push_key(key);
    screen::change_video_mode_dialogue();
    EXPECT_EQ(screen::video.video_mode, screen::ega);
    EXPECT_EQ(platform::video_mode(), 6);
    EXPECT_EQ(screen::view.square_width, 7);  // the two-colour pieces
    EXPECT_FALSE(platform::key_waiting());
    EXPECT_TRUE(lit_at(64 + 28, 2 + 11));  // the white man on column 2, row 1

    platform::push_key('V');
    screen::change_video_mode_dialogue();
    EXPECT_EQ(screen::video.video_mode, screen::vga);
    EXPECT_EQ(platform::video_mode(), 0x12);
}

}  // namespace
