// Test helper: the emulated PC on virtual time, with scripted keys and mouse
// states and a record of the speaker, and a fixture that resets the game
// state the spine owns. Shared by the console, screen and play tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/text.h"
#include "screen/mouse.h"
#include "screen/platform/backend.h"
#include "screen/platform/machine.h"
#include "screen/platform/platform.h"
#include "screen/sound.h"

namespace test_pc {

struct MouseStep {
    int x, y, buttons;
};

struct SpeakerEvent {
    bool on;
    uint16_t divisor;
};

// Time moves only while the program waits or polls, so runs are exact.
// A program that polls for more than a virtual minute is ended with status
// 99 instead of hanging the test.
struct VirtualBackend : platform::Backend {
    int64_t time_us = 0;
    int64_t idle_polls = 0;
    std::deque<MouseStep> mouse_steps;  // one applied per mouse read
    std::vector<SpeakerEvent> speaker;

    int64_t now_us() override { return time_us; }
    void idle_poll() override {
        time_us += 1000;
        ++idle_polls;
        guard();
    }
    void relax() override {
        time_us += 50;
        guard();
    }
    void mouse_polled() override {
        if (!mouse_steps.empty()) {
            const MouseStep step = mouse_steps.front();
            mouse_steps.pop_front();
            platform::set_mouse_state(step.x, step.y, step.buttons);
        }
    }
    void speaker_changed(bool on, uint16_t divisor) override { speaker.push_back({on, divisor}); }
    void guard() {
        if (time_us > 60'000'000) platform::request_exit(99);
    }
};

// Ticks of virtual time.
inline double ticks_of(int64_t us) { return static_cast<double>(us) * 1193182.0 / 65536.0 / 1e6; }

class PcTest : public ::testing::Test {
protected:
    VirtualBackend backend;
    platform::Config config;

    void SetUp() override {
        config.headless = true;
        // Tests run in parallel processes: a printer file of each one's own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        config.printer = ::testing::TempDir() + "tavro-printer-" + name + ".txt";
        std::remove(config.printer.c_str());
        platform::reset_machine(config);
        platform::attach_backend(&backend);
        console::channel = console::OutputChannel{};
        console::text = console::TextPosition{};
        screen::sound = screen::SoundState{};
        screen::mouse = screen::MouseState{};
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
