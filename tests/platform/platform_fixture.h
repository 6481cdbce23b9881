// Test helper for the platform layer: a fresh machine per test, a backend on
// virtual time that records the speaker, and small readers of the
// rendered picture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/virtual_backend.h"

namespace platform_test {

class PlatformTest : public ::testing::Test {
   protected:
    void SetUp() override {
        platform::Config config;
        config.printer = "";
        platform::reset_machine(config);
        backend.relax_us = 100;
        platform::attach_backend(&backend);
    }
    void TearDown() override { platform::attach_backend(nullptr); }

    // The picture now.
    platform::Frame& frame() {
        if (!frame_) frame_ = std::make_unique<platform::Frame>();
        platform::render(*frame_);
        return *frame_;
    }
    static uint32_t pixel(const platform::Frame& f, int x, int y) {
        return f.pixels[y * f.width + x] & 0xFFFFFF;
    }

    // Writes text through the teletype.
    static void type(const std::string& s) {
        for (char c : s) platform::teletype(static_cast<uint8_t>(c));
    }

    // The character grid row as a string of 80 bytes.
    static std::string grid_row(int row) {
        char grid[80 * 30];
        int columns = 0, rows = 0;
        platform::text_grid(grid, columns, rows);
        return std::string(grid + row * 80, 80);
    }

    // Colour number of pixel (x, y) in mode 0x12, from the planes.
    static int planar_colour(int x, int y) {
        int colour = 0;
        for (int p = 0; p < 4; ++p) {
            platform::port_out_word(0x3CE, static_cast<uint16_t>(p << 8 | 4));
            uint8_t byte = platform::vram_read(static_cast<uint32_t>(y * 80 + x / 8));
            colour |= (byte >> (7 - x % 8) & 1) << p;
        }
        platform::port_out_word(0x3CE, 4);
        return colour;
    }

    test_pc::VirtualBackend backend;
    std::unique_ptr<platform::Frame> frame_;
};

}  // namespace platform_test
