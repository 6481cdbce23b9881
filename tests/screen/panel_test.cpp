// The side panel read back from the character grid: fixed rows, the toggle
// line and the square and move writers.
#include "screen/panel.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text.h"
#include "engine/params.h"
#include "rules/board.h"
#include "screen/board_draw.h"
#include "screen/sound.h"
#include "screen/video.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

class PanelTest : public ScreenTest {
   protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen::sound.retrace_ok = 0;
        screen::sound.sound_on = 0;
        start(screen::vga);
    }

    // The panel part of a row, from panel_column.
    static std::string panel_text(int row, size_t length) {
        return text_row(row).substr(static_cast<size_t>(console::text.panel_column - 1), length);
    }
};

TEST_F(PanelTest, FixedRowsOfAStandardGame) {
    ASSERT_EQ(console::text.panel_column, 52);
    screen::panel_links.cursor_column = 5;  // E4, square 18 (numbers run from the bottom right)
    screen::panel_links.cursor_row = 4;
    screen::draw_panel();
    EXPECT_EQ(panel_text(14, 11), "           ");
    EXPECT_EQ(panel_text(15, 8), "IQ:20   ");
    EXPECT_EQ(panel_text(16, 15), "Time:10 (+/-)  ");
    EXPECT_EQ(panel_text(18, 11), "BLACK move.");
    EXPECT_EQ(panel_text(20, 14), "Cursor:E4 =18 ");
    screen::panel_links.cursor_column = 4;
    screen::panel_links.cursor_row = 5;
    screen::draw_panel();
    EXPECT_EQ(panel_text(20, 14), "Cursor:D5 =15 ");
    EXPECT_EQ(panel_text(22, 17), "F1 for SHOW/PASS.");
    EXPECT_EQ(panel_text(23, 13), "F10 for HELP.");
}

TEST_F(PanelTest, TitleBannerStandsOneCellRightOfThePanelText) {
    screen::draw_panel();
    // Rows 1 and 2 are banner glyphs, not teletype text; the title's first
    // lit cell is byte column 52, while "IQ:" starts at byte column 51.
    auto cell_has_colour = [](int byte_x, int y0, int colour) {
        for (int y = y0; y < y0 + 16; ++y) {
            for (int x = byte_x * 8; x < byte_x * 8 + 8; ++x) {
                if (colour_at(x, y) == colour) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(cell_has_colour(52, 0, 3));
    EXPECT_TRUE(cell_has_colour(70, 16, 3));
    EXPECT_FALSE(cell_has_colour(51, 0, 3));
    EXPECT_FALSE(cell_has_colour(71, 0, 3));
    EXPECT_TRUE(cell_has_colour(51, 14 * 16, 10));  // the I of "IQ:"
    EXPECT_EQ(text_row(15).substr(51, 3), "IQ:");
}

struct ModeCase {
    int16_t two_player;
    int16_t rule_mode;
    const char* text;
};

TEST_F(PanelTest, GameModeRowCoversThePreviousText) {
    const ModeCase cases[] = {
        {0, rules::Kamikazi, "Kamikazi!  "}, {0, rules::Normal, "           "},
        {0, rules::KingRace, "King Race! "}, {1, rules::KingRace, "Two Player!"},
        {0, rules::Normal, "           "},
    };
    for (const ModeCase& c : cases) {
        screen::panel_links.two_player = c.two_player;
        rules::variant.rule_mode = c.rule_mode;
        screen::draw_panel();
        EXPECT_EQ(panel_text(14, 12), std::string(c.text) + " ");
    }
}

TEST_F(PanelTest, LevelTimeSideAndCursorCoverLongerValues) {
    engine::params.iq_level = 1234;
    engine::params.time_per_move = 10;
    screen::panel_links.cursor_column = 4;
    screen::panel_links.cursor_row = 5;
    screen::draw_panel();
    engine::params.iq_level = 5;
    engine::params.time_per_move = 5;
    rules::board.side_to_move = rules::WHITE;
    screen::panel_links.cursor_column = 1;  // unplayable corner square
    screen::panel_links.cursor_row = 1;
    screen::draw_panel();
    EXPECT_EQ(panel_text(15, 10), "IQ:5      ");  // four spaces cover three digits
    EXPECT_EQ(panel_text(16, 15), "Time:5 (+/-)   ");
    EXPECT_EQ(panel_text(18, 11), "WHITE move.");
    EXPECT_EQ(panel_text(20, 14), "Cursor:A1     ");
    screen::panel_links.infinite_time = 1;
    screen::draw_panel();
    EXPECT_EQ(panel_text(16, 14), "Infinite!     ");
}

TEST_F(PanelTest, ToggleLineBlanksRowTwelve) {
    console::show_message("White Wins! and more text", 12);
    screen::show_toggle("Sound ", 0);
    EXPECT_EQ(panel_text(12, 28), "Sound Off" + std::string(19, ' '));
    screen::show_toggle("Anal print ", 1);
    EXPECT_EQ(panel_text(12, 28), "Anal print On" + std::string(15, ' '));
}

TEST_F(PanelTest, SquareAndMoveWriters) {
    console::set_cursor(1, 5);
    screen::put_square_name(10, 8);
    EXPECT_EQ(text_row(5).substr(0, 4), "J8  ");
    // Square 9 is cell 3 * stride + 2 on 8x8, square 14 lies one step down-right of it.
    int16_t from = rules::board.number_square[9];
    int16_t to = rules::board.number_square[14];
    ASSERT_EQ(rules::board.square_number[from], 9);
    console::set_cursor(1, 6);
    screen::put_move_text(from, static_cast<int16_t>(to - from));
    EXPECT_EQ(text_row(6).substr(0, 6), "9-14  ");
    EXPECT_EQ(console::channel.column, 5);
    console::set_cursor(1, 7);
    screen::put_move_text(
        rules::board.number_square[12],
        static_cast<int16_t>(rules::board.number_square[16] - rules::board.number_square[12]));
    EXPECT_EQ(text_row(7).substr(0, 6), "12-16 ");
}

}  // namespace

namespace {

class WidePanelTest : public screen_test::ScreenTest {};

// On a 10-column cga board the panel starts at column 64, and the 19
// characters of the title would run past column 80 onto the next rows at
// the left edge, over the board. The banner lines stop at the screen edge.
TEST_F(WidePanelTest, BannerLinesStopAtTheRightEdge) {
    screen::sound.sound_on = 0;
    start(screen::cga, 10, 10, 1);
    ASSERT_EQ(console::text.panel_column, 64);
    screen::draw_board();
    screen::draw_panel();
    EXPECT_EQ(text_row(1).substr(63), "     T A V R O   ");
    EXPECT_EQ(text_row(2).substr(0, 8), std::string(8, ' '));
    EXPECT_EQ(text_row(3).substr(0, 8), std::string(8, ' '));
    EXPECT_TRUE(lit_at(8, 10));  // the light corner square is intact
    EXPECT_TRUE(lit_at(8, 18));
}

}  // namespace
