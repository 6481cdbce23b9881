// Memory running out while PDN is read or written: every allocation of a
// load, a save and the pdn tool is made to fail in turn. The game must say
// "Out of memory!" where its other load failures are said and keep the game
// in play; a tool must end with one line on stderr and status 1.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "console/pdn_files.h"
#include "play/launch.h"
#include "play/play_fixture.h"
#include "tools/pdn_command.h"

namespace {

// The allocation to fail, counted from the start of a run; 0 for none.
long fail_at = 0;
long made = 0;

}  // namespace

// The replacement hands out malloc's blocks, so its delete frees them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (fail_at > 0 && ++made == fail_at) throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// Runs `action` with its first, second, ... allocation failing until a run
// makes fewer allocations than the one to fail; `check(failed)` after each
// run. Returns the allocations of the whole run.
long each_allocation_failing(const std::function<void()>& action,
                             const std::function<void(bool)>& check) {
    for (long k = 1; k < 100000; ++k) {
        made = 0;
        fail_at = k;
        action();
        const bool failed = made >= k;
        fail_at = 0;
        SCOPED_TRACE("allocation " + std::to_string(k));
        check(failed);
        if (!failed || ::testing::Test::HasFailure()) return k - 1;
    }
    return 0;
}

int open_descriptors() {
    int count = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d) != nullptr) ++count;
        closedir(d);
    }
    return count;
}

std::string temp_file(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "tavro-oom-" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tags, a comment, a set-up start and a short capture: the reader and the
// replay both allocate.
const char* const GAME =
    "[Event \"oom\"]\n[White \"Jos\xE9\"]\n[FEN \"B:W14,15,22:B10,1\"]\n"
    "{ a comment } 1. 10x26 (1-6) 15-11 2. 1-6 *\n[Event \"next\"]\n1. 11-15 *\n";

class OutOfMemory : public play_test::PlayTest {
   protected:
    // A game in progress: 11-15 played by the keypad.
    void SetUp() override {
        PlayTest::SetUp();
        play("f5 kp1 kp2 enter kp9 esc");
        ASSERT_EQ(rules::game.record_count, 1);
        before_ = rules::game;
        board_ = rules::board;
    }
    void expect_game_kept() const {
        EXPECT_EQ(rules::game.record_count, before_.record_count);
        EXPECT_EQ(rules::game.record[1], before_.record[1]);
        EXPECT_EQ(rules::game.starts_initial, before_.starts_initial);
        EXPECT_EQ(std::memcmp(rules::board.cells, board_.cells, sizeof board_.cells), 0);
        EXPECT_EQ(rules::variant.width, 8);
    }
    rules::GameRecord before_;
    rules::BoardState board_;
};

TEST_F(OutOfMemory, ALoadKeepsTheGameInPlay) {
    const std::string path = temp_file("load.pdn", GAME);
    const int descriptors = open_descriptors();
    int16_t refused = 0;
    const long allocations = each_allocation_failing(
        [&] {
            console::show_message("", 5);
            refused = console::load_any_game(path.c_str());
        },
        [&](bool failed) {
            if (!failed) {
                EXPECT_EQ(refused, 0);
                EXPECT_EQ(rules::game.record_count, 4);  // 10x26 is two steps
                return;
            }
            EXPECT_EQ(refused, 1);
            EXPECT_EQ(panel(5), "Out of memory!");
            expect_game_kept();
            EXPECT_EQ(open_descriptors(), descriptors);
        });
    EXPECT_GT(allocations, 0);
}

TEST_F(OutOfMemory, ASaveKeepsTheGameAndTheFile) {
    const std::string path = temp_file("save.pdn", "old");
    const long allocations = each_allocation_failing(
        [&] {
            console::show_message("", 5);
            console::save_any_game(path.c_str());
        },
        [&](bool failed) {
            expect_game_kept();
            if (!failed) {
                EXPECT_NE(contents(path).find("1. 11-15 *"), std::string::npos);
                return;
            }
            EXPECT_EQ(panel(5), "Out of memory!");
            EXPECT_EQ(contents(path), "old");
        });
    EXPECT_GT(allocations, 0);
}

TEST_F(OutOfMemory, ThePdnToolSaysSoOnOneLine) {
    const std::string pdn = temp_file("tool.pdn", GAME);
    const std::string gam = ::testing::TempDir() + "tavro-oom-tool.gam";
    const std::string out = ::testing::TempDir() + "tavro-oom-out.pdn";
    const std::vector<std::vector<std::string>> runs = {
        {"tavro", "pdn", "check", pdn},
        {"tavro", "pdn", "import", pdn, "--game", "2", "-o", gam},
        {"tavro", "pdn", "export", gam, "-o", out},
    };
    for (const std::vector<std::string>& words : runs) {
        SCOPED_TRACE(words[2]);
        std::vector<char*> argv;
        for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        int status = -1;
        std::string err;
        const long allocations = each_allocation_failing(
            [&] {
                // The capture's own allocations are not the tool's.
                const long armed = fail_at;
                fail_at = 0;
                ::testing::internal::CaptureStdout();
                ::testing::internal::CaptureStderr();
                made = 0;
                fail_at = armed;
                status = play::run_tool("pdn", tools::pdn_command, static_cast<int>(argv.size()),
                                        argv.data());
                const long tool_made = made;
                fail_at = 0;
                ::testing::internal::GetCapturedStdout();
                err = ::testing::internal::GetCapturedStderr();
                made = tool_made;
                fail_at = armed;
            },
            [&](bool failed) {
                EXPECT_EQ(status, failed ? 1 : 0) << err;
                EXPECT_EQ(err, failed ? "tavro pdn: out of memory\n" : "");
            });
        EXPECT_GT(allocations, 0);
    }
}

}  // namespace
