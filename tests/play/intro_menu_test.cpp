// The intro's variant keys and their limits, its exits, the variant line;
// the pointer's square; the pull-down menu's rows, marks and choices.
#include <gtest/gtest.h>

#include <string>

#include "play/play_fixture.h"
#include "rules/reset_state.h"
#include "screen/intro.h"
#include "screen/menu.h"
#include "screen/mouse.h"

namespace {

using play_test::PlayTest;

class Intro : public PlayTest {
   protected:
    int16_t intro(const std::string& names) {
        EXPECT_EQ(run([&] {
                      press(names);
                      screen::intro_screen();
                      return 0;
                  }),
                  0)
            << names;
        return console::keyboard.last_key;
    }
    // The variant line from its column 6 of row text_rows - 4.
    static std::string variant_line() {
        return row_text(screen::video.text_rows - 4).substr(5, 70);
    }
};

TEST_F(Intro, VariantKeysAndTheirLimits) {
    struct Case {
        const char* keys;
        int16_t width, height, men, parity, rule_mode;
    };
    const Case cases[] = {
        {"f4", 9, 8, 13, 0, rules::Normal},  // the default men of 9 by 8
        {"f3 f3 f3 f3 f3", 4, 8, 6, 0, rules::Normal},
        {"f6 f6 f6", 8, 10, 16, 0, rules::Normal},
        {"f4 f4 f4 f5", 10, 7, 10, 0, rules::Normal},
        {"f3 f3 f3 f3 f5 f5 f5 f5 f5 + + + + +", 4, 4, 4, 0, rules::Normal},
        {"- - - - - - - - - - - - - -", 8, 8, 1, 0, rules::Normal},
        {"+ + + - + +", 8, 8, 16, 0, rules::Normal},
        {"f1", 8, 8, 12, 1, rules::Normal},
        {"f1 f1", 8, 8, 12, 0, rules::Normal},
        {"f2", 8, 8, 12, 0, rules::Kamikazi},
        {"f2 f2", 8, 8, 12, 0, rules::KingRace},
        {"f2 f2 f2", 8, 8, 12, 0, rules::Normal},
    };
    for (const Case& c : cases) {
        rules::reset_state();
        EXPECT_EQ(intro(std::string(c.keys) + " space"), 32) << c.keys;
        const rules::Variant& v = rules::variant;
        EXPECT_EQ(v.width, c.width) << c.keys;
        EXPECT_EQ(v.height, c.height) << c.keys;
        EXPECT_EQ(v.men_per_side, c.men) << c.keys;
        EXPECT_EQ(v.corner_parity, c.parity) << c.keys;
        EXPECT_EQ(v.rule_mode, c.rule_mode) << c.keys;
        EXPECT_EQ(rules::board.stride, v.width + 2) << c.keys;
    }
}

TEST_F(Intro, TheVariantLineKeepsItsNumbersInPlace) {
    intro("space");
    EXPECT_EQ(variant_line(),
              " Corn:0 (F1) Normal   (F2) Width:8 (F3/F4) Up:8 (F5/F6) Men:12 (+/-)  ");
    intro("f4 f4 f2 f2 space");
    EXPECT_EQ(variant_line(),
              "Corn:0 (F1) KingRace (F2) Width:10 (F3/F4) Up:8 (F5/F6) Men:15 (+/-)  ");
}

TEST_F(Intro, ItsExitsLeaveTheirKey) {
    EXPECT_EQ(intro("esc"), 27);
    EXPECT_EQ(screen::view.square_width, 6);  // the piece tiles are back
    EXPECT_EQ(intro("x z space"), 32);
    EXPECT_EQ(intro("ctrl-c"), 3);
    EXPECT_EQ(screen::view.square_width, 3);  // the program ends: no reload
}

TEST_F(Intro, ALeftClickStartsPlayLikeSpace) {
    backend.mouse_steps = {{300, 200, 0}, {300, 200, 1}};
    EXPECT_EQ(intro(""), 32);
}

TEST_F(Intro, F10ShowsTheHelpPagesAndRedrawsTheIntro) {
    // Two spaces leave the third page waiting (the run then ends unfinished).
    run([] {
        press("f10 space space");
        screen::intro_screen();
        return 0;
    });
    EXPECT_NE(row_text(5).find("C O M M A N D   S U M M A R Y"), std::string::npos);
    EXPECT_NE(row_text(26).find("Hit SPACE or click LEFT MOUSE BUTTON to Continue."),
              std::string::npos);
}

TEST_F(Intro, TheMoveEntryPageSaysWhatEscAndCtrlFDoWhileTheComputerThinks) {
    // One space leaves the second page waiting.
    run([] {
        press("f10 space");
        screen::intro_screen();
        return 0;
    });
    std::string page;
    for (int r = 5; r <= 13; ++r) {
        const std::string row = row_text(r);
        EXPECT_LE(row.find_last_not_of(' ') + 1, 76u) << "row " << r << " runs under the border";
        page += row + "\n";
    }
    EXPECT_NE(page.find("ESC pressed once aborts the computer's thinking"), std::string::npos)
        << page;
    EXPECT_NE(page.find("it makes no move, and the same side is still to move."), std::string::npos)
        << page;
    EXPECT_NE(page.find("CTRL-F stops the thinking and plays the best move found so far."),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("and it plays the best move"), std::string::npos) << page;
}

TEST_F(Intro, AfterTheHelpPagesTheIntroIsBackWithItsKeys) {
    EXPECT_EQ(intro("f10 space space space f4 esc"), 27);
    EXPECT_EQ(rules::variant.width, 9);
    EXPECT_NE(row_text(screen::video.text_rows - 6).find("ESC to Exit."), std::string::npos);
}

class Menu : public PlayTest {
   protected:
    void SetUp() override {
        PlayTest::SetUp();
        rules::setup_board(1);
    }
    // Holds the right button at (x, y), then lets go there.
    int16_t choose_at(int16_t x, int16_t y) {
        backend.mouse_steps = {{x, y, 2}, {x, y, 0}};
        int16_t chosen = -1;
        run([&] {
            chosen = screen::pull_down_menu(20, 10, screen::main_menu);
            return 0;
        });
        return chosen;
    }
};

TEST_F(Menu, PointerSquaresOfTheVgaBoard) {
    struct Case {
        int16_t x, y;
        int column, row;  // 0, 0: off the board
    };
    const Case cases[] = {{8, 18, 1, 1},    {7, 18, 0, 0},  {8, 17, 0, 0}, {391, 401, 8, 8},
                          {392, 100, 0, 0}, {55, 65, 1, 1}, {56, 66, 2, 2}};
    for (const Case& c : cases) {
        const int16_t want = c.column ? rules::cell_of(c.column, c.row) : int16_t{0};
        EXPECT_EQ(screen::pointer_square(c.x, c.y), want) << c.x << "," << c.y;
    }
    screen::view.board_inverted = 1;
    EXPECT_EQ(screen::pointer_square(8, 18), rules::cell_of(8, 8));
    EXPECT_EQ(screen::pointer_square(391, 401), rules::cell_of(1, 1));
}

TEST_F(Menu, RowsUnderThePointerChooseItems) {
    struct Case {
        int16_t x, y, item, key;
    };
    const Case cases[] = {{50, 16, 1, 'D'},    {50, 31, 1, 'D'},   {50, 80, 5, 'u'},
                          {160, 160, 10, 'q'}, {50, 174, 10, 'q'}, {50, 175, 0, 0},
                          {50, 15, 0, 0},      {161, 80, 0, 0}};
    for (const Case& c : cases) {
        console::keyboard.last_key = 0;
        EXPECT_EQ(choose_at(c.x, c.y), c.item) << c.x << "," << c.y;
        EXPECT_EQ(console::keyboard.last_key, c.key) << c.x << "," << c.y;
    }
}

TEST_F(Menu, TheLeftButtonWithTheRightEndsTheMenuOnTheMarkedItem) {
    backend.mouse_steps = {{50, 50, 2}, {50, 50, 3}};
    int16_t chosen = -1;
    run([&] {
        chosen = screen::pull_down_menu(20, 10, screen::main_menu);
        return 0;
    });
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(console::keyboard.last_key, 'g');
}

TEST_F(Menu, ItemLinesAndTheMarkAndNothingLeftBehind) {
    EXPECT_EQ(choose_at(50, 80), 5);
    // A space, the 18-character label and a space; the mark in the first.
    EXPECT_EQ(row_text(6).substr(1, 20), "* Undo Move     (u) ");
    EXPECT_EQ(row_text(2).substr(1, 20), "  Help Screen (F10) ");
    // The whole box, frame included, is background again.
    for (int y = 0; y <= 12 * 16; y += 4) {
        for (int byte = 0; byte < 22; ++byte) {
            EXPECT_EQ(platform::vram_read(static_cast<uint32_t>(y * 80 + byte)), 0)
                << byte << "," << y;
        }
    }
}

TEST_F(Menu, PutPaddedWritesExactlyItsLength) {
    run([] {
        console::set_cursor(1, 3);
        screen::put_padded("ab[cd", '[', 6);
        console::put_char('|');
        screen::put_padded("abcdefgh[", '[', 3);
        console::put_char('|');
        return 0;
    });
    EXPECT_EQ(row_text(3).substr(0, 11), "ab    |abc|");
}

}  // namespace
