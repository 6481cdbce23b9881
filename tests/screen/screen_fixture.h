// A fresh emulated machine on virtual time for the screen tests, with
// helpers that read pixels back from video memory and from the picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/text.h"
#include "engine/params.h"
#include "platform/platform.h"
#include "play/reset_all_state.h"
#include "play/virtual_pc.h"
#include "rules/board.h"
#include "screen/board_draw.h"
#include "screen/video.h"

namespace screen_test {

struct RGB {
    int r, g, b;
};

class ScreenTest : public ::testing::Test {
   protected:
    test_pc::VirtualBackend backend;  // virtual time

    void SetUp() override {
        platform::Config config;
        config.headless = true;
        platform::reset_machine(config);
        platform::attach_backend(&backend);
        play::reset_all_state();
    }

    void TearDown() override { platform::attach_backend(nullptr); }

    // Sets up the variant's board and its screen in a mode, with the pieces.
    void start(int16_t mode, int16_t width = 8, int16_t height = 8, int16_t with_men = 1) {
        rules::variant.width = width;
        rules::variant.height = height;
        rules::variant.men_per_side = rules::default_men(width, height);
        rules::setup_board(with_men);
        screen::video.video_mode = mode;
        screen::load_tiles(0);
        screen::enter_graphics();
    }

    // The colour number (0..15) of pixel x, y of the vga planes.
    static int colour_at(int x, int y) {
        int colour = 0;
        for (int plane = 0; plane < 4; ++plane) {
            platform::port_out(0x3CE, 4);
            platform::port_out(0x3CF, static_cast<uint8_t>(plane));
            uint8_t byte = platform::vram_read(static_cast<uint32_t>(y * 80 + x / 8));
            colour |= ((byte >> (7 - x % 8)) & 1) << plane;
        }
        platform::port_out(0x3CE, 4);
        platform::port_out(0x3CF, 0);
        return colour;
    }

    // Whether pixel x, y of the two-colour screen is lit.
    static bool lit_at(int x, int y) {
        uint8_t byte =
            platform::vram_read(static_cast<uint32_t>((y / 2) * 80 + (y % 2) * 8192 + x / 8));
        return (byte >> (7 - x % 8)) & 1;
    }

    // The picture as the user sees it.
    static platform::Frame& picture() {
        static platform::Frame frame;
        platform::render(frame);
        return frame;
    }

    static RGB rgb_of(uint32_t pixel) {
        return {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255)};
    }

    // Checks a rendered pixel against a DAC colour (6-bit components).
    static void expect_dac(const platform::Frame& f, int x, int y, int r, int g, int b) {
        RGB c = rgb_of(f.pixels[y * f.width + x]);
        EXPECT_NEAR(c.r, r * 255 / 63, 4) << "red at " << x << "," << y;
        EXPECT_NEAR(c.g, g * 255 / 63, 4) << "green at " << x << "," << y;
        EXPECT_NEAR(c.b, b * 255 / 63, 4) << "blue at " << x << "," << y;
    }

    // One row of the character grid (1-based), as text.
    static std::string text_row(int row) {
        static char grid[80 * 30];
        int columns = 0, rows = 0;
        platform::text_grid(grid, columns, rows);
        std::string line(grid + (row - 1) * columns, static_cast<size_t>(columns));
        for (char& ch : line) {
            if (ch == 0) ch = ' ';  // a cell the teletype never wrote
        }
        return line;
    }
};

}  // namespace screen_test
