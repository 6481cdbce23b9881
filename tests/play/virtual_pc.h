// Test helper: the emulated PC on virtual time (see platform/virtual_backend.h),
// with scripted keys, and a fixture that resets every record of the game.
// Shared by the console, screen and play tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "console/text.h"
#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/virtual_backend.h"
#include "play/reset_all_state.h"
#include "screen/mouse.h"
#include "screen/sound.h"

namespace test_pc {

// Ticks of virtual time.
inline double ticks_of(int64_t us) {
    return static_cast<double>(us) * 1193182.0 / 65536.0 / 1e6;
}

class PcTest : public ::testing::Test {
   protected:
    VirtualBackend backend;
    platform::Config config;

    void SetUp() override {
        config.headless = true;
        // Tests run in parallel processes: a printer file of each one's own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        config.printer = ::testing::TempDir() + "tavro-printer-" + name + ".txt";
        std::remove(config.printer.c_str());
        platform::reset_machine(config);
        platform::attach_backend(&backend);
        play::reset_all_state();
    }
    void TearDown() override {
        platform::attach_backend(nullptr);
        platform::reset_machine(config);  // closes the printer file
        std::remove(config.printer.c_str());
    }

    static void keys(const std::string& s) {
        for (char c : s) platform::push_key(static_cast<uint8_t>(c));
    }
    static void extended(uint8_t scan) { platform::push_extended_key(scan); }

    // The text on one screen row (1-based), as the character grid shows it.
    static std::string row_text(int row) {
        char grid[80 * 30];
        int columns = 0;
        int rows = 0;
        platform::text_grid(grid, columns, rows);
        return std::string(grid + (row - 1) * columns, static_cast<size_t>(columns));
    }
    // The attribute byte of a text-mode cell (1-based column and row).
    static uint8_t attribute(int column, int row) {
        return platform::vram_read(static_cast<uint32_t>((row - 1) * 160 + (column - 1) * 2 + 1));
    }
    // Everything sent to the printer so far (the file is flushed per character).
    std::string printer_text() const {
        std::string out;
        if (FILE* f = std::fopen(config.printer.c_str(), "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<char>(c));
            std::fclose(f);
        }
        return out;
    }
    // Runs body as the program would run, returning its exit status.
    static int run(const std::function<int()>& body) { return platform::call_program(body); }
};

}  // namespace test_pc
