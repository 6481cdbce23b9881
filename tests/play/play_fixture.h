// Test helper for the play tests: a fresh game state on the virtual PC in
// the vga screen, keys by name, board edits, and the main loop or the intro
// run in-process until they return.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/book_notices.h"
#include "console/text.h"
#include "engine/params.h"
#include "engine/root_control.h"
#include "play/computer_move.h"
#include "play/human_move.h"
#include "play/main_loop.h"
#include "play/reset_state.h"
#include "play/startup.h"
#include "play/virtual_pc.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "screen/board_draw.h"
#include "screen/move_display.h"
#include "screen/panel.h"
#include "screen/video.h"

namespace play_test {

class PlayTest : public test_pc::PcTest {
   protected:
    void SetUp() override {
        PcTest::SetUp();
        platform::set_mouse_present(true);
        play::install_hooks();  // as start-up does
        screen::video.video_mode = screen::vga;
        screen::enter_graphics();
        screen::load_tiles(0);
    }

    // Keys by name, as the headless script names them: a single character
    // stands for itself; enter, esc, space, f1..f10, kp1..kp9 (the keypad's
    // scan codes), ctrl-a..ctrl-z.
    static void press(const std::string& names) {
        std::istringstream in(names);
        std::string n;
        while (in >> n) {
            if (n.size() == 1) {
                keys(n);
            } else if (n == "enter") {
                keys("\r");
            } else if (n == "esc") {
                keys("\x1b");
            } else if (n == "space") {
                keys(" ");
            } else if (n == "backspace") {
                keys("\b");
            } else if (n[0] == 'f') {
                extended(static_cast<uint8_t>(58 + std::stoi(n.substr(1))));
            } else if (n.rfind("kp", 0) == 0) {
                // 1..9 around 5: End Down PgDn Left - Right Home Up PgUp.
                static const uint8_t scan[10] = {0, 79, 80, 81, 75, 76, 77, 71, 72, 73};
                extended(scan[n[2] - '0']);
            } else if (n.rfind("ctrl-", 0) == 0) {
                platform::push_key(static_cast<uint8_t>(n[5] - 'a' + 1));
            } else {
                ADD_FAILURE() << "unknown key name " << n;
            }
        }
    }

    // The game start, then the given keys, then passes until the loop is
    // left; the keys should end with esc. Returns the exit status (0).
    int play(const std::string& names) {
        return run([&] {
            play::start_game();
            press(names);
            while (play::run_pass()) {
            }
            return 0;
        });
    }

    // Passes on the current board (no new game) with the given keys.
    int resume(const std::string& names) {
        return run([&] {
            press(names);
            while (play::run_pass()) {
            }
            return 0;
        });
    }

    // A new game on an empty board: the caller places pieces with put().
    void empty_game() {
        run([] {
            play::start_game();
            return 0;
        });
        rules::setup_board(0);
        rules::game.starts_initial = 0;
    }

    static int16_t& cell(int column, int row) {
        return rules::board.cells[rules::cell_of(column, row)];
    }
    static void put(int column, int row, int16_t code) { cell(column, row) = code; }

    // Cell (column, row) packed as a record entry's half.
    static int16_t at(int column, int row) { return rules::cell_of(column, row); }
    static int16_t step(int from_column, int from_row, int to_column, int to_row) {
        return static_cast<int16_t>(at(from_column, from_row) * 256 + at(to_column, to_row));
    }

    // Text of panel row r from the panel column, trailing blanks dropped.
    static std::string panel(int row) {
        std::string line =
            row_text(row).substr(static_cast<size_t>(console::text.panel_column - 1));
        for (char& ch : line) {
            if (ch == 0) ch = ' ';
        }
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }
};

}  // namespace play_test
