// Test helper for the file, game-file and book tests: a fresh headless
// machine on virtual time, a private scratch directory, the text written
// through the channel collected, and the game, board and file state reset.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "console/file_access.h"
#include "console/text.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "play/reset_all_state.h"
#include "rules/board.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "screen/video.h"

namespace disk_test {

// Keys in `later` are typed one at a time once the program has waited five
// virtual seconds, as a user answers a prompt after a walk that polls.
struct VirtualBackend : platform::Backend {
    int64_t us = 0;
    std::string later;
    size_t typed = 0;
    int idle_since = 0;
    int64_t now_us() override { return us; }
    void idle_poll() override {
        us += 1000;
        if (++idle_since >= 5000 && typed < later.size()) {
            platform::push_key(static_cast<uint8_t>(later[typed++]));
            idle_since = 0;
        }
        if (us > 60'000'000) platform::request_exit(99);  // a test waiting for ever
    }
    void relax() override { us += 50; }
    void speaker_changed(bool, uint16_t) override {}
};

class DiskTest : public ::testing::Test {
   protected:
    VirtualBackend backend;
    std::filesystem::path dir;
    std::filesystem::path home;
    std::string printer;
    uint8_t output[30000] = {};

    void SetUp() override {
        platform::Config config;
        config.headless = true;
        config.printer = (std::filesystem::path(::testing::TempDir()) /
                          ("tavro-disk-printer-" + std::to_string(::getpid()) + ".txt"))
                             .string();
        printer = config.printer;
        std::filesystem::remove(printer);
        platform::reset_machine(config);
        platform::attach_backend(&backend);
        play::reset_all_state();
        rules::setup_board(1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(::testing::TempDir()) /
              (std::string("tavro-") + info->test_suite_name() + "-" + info->name() + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        capture();
    }
    void TearDown() override {
        if (!home.empty()) std::filesystem::current_path(home);
        platform::attach_backend(nullptr);
        platform::Config config;
        config.headless = true;
        config.printer = printer;
        platform::reset_machine(config);  // closes the printer file
        std::filesystem::remove(printer);
        std::filesystem::remove_all(dir);
    }

    // Everything written through the channel from here on is kept.
    void capture() {
        console::channel.file_buffer = output;
        console::channel.file_capacity = sizeof output;
        console::set_output_mode(console::screen_and_file);
    }
    std::string written() const {
        return std::string(reinterpret_cast<const char*>(output), console::channel.file_length);
    }
    // A text as the channel delivers it: every newline as LF then CR.
    static std::string lf_cr(const std::string& s) {
        std::string out;
        for (char c : s) {
            out.push_back(c);
            if (c == '\n') out.push_back('\r');
        }
        return out;
    }
    void clear_written() { console::channel.file_length = 0; }

    // Works inside the scratch directory, for names typed at a short prompt.
    void enter_dir() {
        if (home.empty()) home = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    std::string printer_text() const {
        std::ifstream in(printer, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write_file(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }
    std::string read_file(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void keys(const std::string& s) {
        for (char c : s) platform::push_key(static_cast<uint8_t>(c));
    }
    // Plays game steps named by square numbers, switching sides as a game does.
    static void play_squares(const std::vector<int>& steps) {
        for (size_t k = 0; k + 1 < steps.size(); k += 2) {
            const rules::Square from = rules::board.number_square[steps[k]];
            const rules::Square to = rules::board.number_square[steps[k + 1]];
            ASSERT_EQ(rules::make_game_move(from, to, 0), 0) << steps[k] << "-" << steps[k + 1];
            if (!rules::step_result.continue_jump) {
                rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
            }
        }
    }
    // Runs body as the program would; a body left waiting for keys the
    // script does not hold ends with status 99 and fails the test.
    static void run(const std::function<int()>& body) {
        EXPECT_EQ(platform::call_program(body), 0) << "the program waited for more keys";
        EXPECT_FALSE(platform::key_waiting()) << "keys were left unread";
    }
};

}  // namespace disk_test
