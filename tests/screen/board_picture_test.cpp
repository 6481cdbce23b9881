// Whole board pictures with every kind of piece, the cursor and the panel,
// written as PNG files to look at and checked for their size and colours.
#include <gtest/gtest.h>

#include <string>

#include "rules/board.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/sound.h"
#include "screen/video.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

class BoardPictureTest : public ScreenTest {
   protected:
    // The start position with a king of each side and the cursor shown.
    void draw_sample_board(int16_t mode, int16_t width, int16_t height) {
        screen::sound.sound_on = 0;
        screen::sound.retrace_ok = 0;
        start(mode, width, height, 1);
        rules::BoardState& b = rules::board;
        b.cells[b.number_square[b.square_count / 2]] = rules::WHITE_KING;
        b.cells[b.number_square[b.square_count / 2 + 1]] = rules::BLACK_KING;
        screen::curtain(1);
        screen::draw_board();
        screen::panel_links.cursor_column = 4;
        screen::panel_links.cursor_row = 5;
        screen::show_cursor(4, 5);
        screen::draw_panel();
        screen::curtain(0);
    }

    static std::string save(const std::string& name) {
        std::string path = ::testing::TempDir() + name;
        std::string error;
        EXPECT_TRUE(platform::write_screenshot(path, error)) << error;
        return path;
    }
};

struct PictureCase {
    int16_t mode, width, height;
    const char* file;
    int picture_height;
};

TEST_F(BoardPictureTest, SampleBoardsInEveryMode) {
    const PictureCase cases[] = {
        {screen::vga, 8, 8, "tavro-board-vga.png", 480},
        {screen::vga, 10, 10, "tavro-board-vga-10x10.png", 480},
        {screen::cga, 8, 8, "tavro-board-cga.png", 200},
        {screen::cga, 10, 10, "tavro-board-cga-10x10.png", 200},
    };
    for (const PictureCase& c : cases) {
        draw_sample_board(c.mode, c.width, c.height);
        const platform::Frame& f = picture();
        EXPECT_EQ(f.height, c.picture_height);
        std::string path = save(c.file);
        SCOPED_TRACE(path);
        if (c.mode == screen::vga) {
            expect_dac(f, 20, 30, 0, 35, 35);  // light square
        } else {
            EXPECT_EQ(f.pixels[10 * f.width + 8] & 0xFFFFFF, 0xFFFFFFu);  // striped light square
        }
    }
}

}  // namespace
