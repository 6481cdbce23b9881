// What the game's moves show: the flash and tone of an animated step, the
// interactive replay and its ESC, and the result on the panel.
#include "screen/move_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "console/text.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "play/reset_all_state.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/move_display.h"
#include "screen/board_draw.h"
#include "screen/sound.h"
#include "screen/video.h"

using namespace rules;

namespace {

// The emulated PC on virtual time, counting the tones it is asked to play.
struct CountingBackend : platform::Backend {
    int64_t us = 0;
    int tones = 0;
    int64_t now_us() override { return us; }
    void idle_poll() override { us += 1000; }
    void relax() override { us += 50; }
    void speaker_changed(bool on, uint16_t) override { tones += on; }
};

class MoveDisplay : public ::testing::Test {
   protected:
    CountingBackend backend;
    platform::Config config;

    void SetUp() override {
        config.headless = true;
        // A file of its own per test process: ctest runs the tests side by side.
        config.printer =
            ::testing::TempDir() + "tavro-rules-printer-" + std::to_string(getpid()) + ".txt";
        std::remove(config.printer.c_str());
        platform::reset_machine(config);
        platform::attach_backend(&backend);
        play::reset_all_state();
        setup_board(1);
        screen::install_move_display();
        screen::load_tiles(0);
        screen::enter_graphics();
    }
    void TearDown() override {
        play::reset_all_state();
        platform::attach_backend(nullptr);
        platform::reset_machine(config);  // closes the printer file
        std::remove(config.printer.c_str());
    }

    long printer_bytes() const {
        FILE* f = std::fopen(config.printer.c_str(), "rb");
        if (!f) return 0;
        std::fseek(f, 0, SEEK_END);
        long n = std::ftell(f);
        std::fclose(f);
        return n;
    }

    static std::string row_text(int row) {
        char grid[80 * 30];
        int columns = 0, rows = 0;
        platform::text_grid(grid, columns, rows);
        return std::string(grid + (row - 1) * columns, static_cast<size_t>(columns));
    }
    static void keys(const std::string& s) {
        for (char c : s) platform::push_key(static_cast<uint8_t>(c));
    }
};

Square sq(int n) {
    return board.number_square[n];
}

// An 8x8 board with only the given pieces, by square number.
void place(std::initializer_list<int> black_men, std::initializer_list<int> white_men,
           int16_t side) {
    setup_board(0);
    for (int n : black_men) board.cells[sq(n)] = BLACK_MAN;
    for (int n : white_men) board.cells[sq(n)] = WHITE_MAN;
    board.side_to_move = side;
}

TEST_F(MoveDisplay, AnimatedStepSoundsTwiceOnlyWithSoundOn) {
    EXPECT_EQ(make_game_move(sq(11), sq(15), 1), 0);
    EXPECT_EQ(backend.tones, 2);
    board.side_to_move = WHITE;
    screen::sound.sound_on = 0;
    EXPECT_EQ(make_game_move(sq(22), sq(18), 1), 0);
    board.side_to_move = BLACK;
    EXPECT_EQ(make_game_move(sq(15), sq(22), 2), 0);
    EXPECT_EQ(backend.tones, 2);
}

TEST_F(MoveDisplay, EscAtTheThirdPromptKeepsTwoSteps) {
    const int steps[][2] = {{11, 15}, {22, 18}, {15, 22}, {25, 18}};
    for (const auto& s : steps) {
        ASSERT_EQ(make_game_move(sq(s[0]), sq(s[1]), 0), 0);
        board.side_to_move = other_side(board.side_to_move);
    }
    keys("  x\x1b");  // space, space, an ignored key, ESC
    replay_record(1);
    EXPECT_EQ(game.record_count, 2);
    EXPECT_EQ(board.cells[sq(15)], BLACK_MAN);
    EXPECT_EQ(board.cells[sq(18)], WHITE_MAN);
    EXPECT_EQ(board.cells[sq(22)], EMPTY);
    EXPECT_NE(row_text(16).find("Hit SPACE/ESC.."), std::string::npos);
    EXPECT_NE(row_text(17).find("(CTRL-P =Printout)"), std::string::npos);
    EXPECT_NE(row_text(20).find(":15-22"), std::string::npos) << row_text(20);
}

TEST_F(MoveDisplay, PrintoutDuringAReplayAsksTheSameStepAgain) {
    ASSERT_EQ(make_game_move(sq(11), sq(15), 0), 0);
    board.side_to_move = WHITE;
    ASSERT_EQ(make_game_move(sq(22), sq(18), 0), 0);
    board.side_to_move = BLACK;
    keys("\x10pd \x1b");  // CTRL-P, to the printer as a diagram; then space, ESC
    replay_record(1);
    EXPECT_GT(printer_bytes(), 0);
    EXPECT_EQ(game.record_count, 1);
    EXPECT_EQ(board.cells[sq(15)], BLACK_MAN);
    EXPECT_EQ(board.cells[sq(22)], WHITE_MAN);
    EXPECT_NE(row_text(20).find(":22-18"), std::string::npos) << row_text(20);
}

TEST_F(MoveDisplay, ResultOnThePanel) {
    place({4}, {8, 11}, BLACK);
    EXPECT_EQ(check_game_end(), 2);
    EXPECT_NE(row_text(12).find("White Wins!"), std::string::npos) << row_text(12);
    EXPECT_NE(row_text(13).find("Hit ESC.."), std::string::npos);
    place({9}, {}, WHITE);
    EXPECT_EQ(check_game_end(), 1);
    EXPECT_NE(row_text(12).find("Black Wins!"), std::string::npos) << row_text(12);
}

}  // namespace
