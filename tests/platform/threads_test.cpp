// The window backend's threading: the program on a worker thread while the
// main thread renders, pushes keys and moves the mouse (run under
// ThreadSanitizer to check the locking), and request_exit from outside.
#include <atomic>
#include <thread>

#include "platform/platform_fixture.h"

namespace {

using namespace platform;

// A backend for a program on its own thread: real time does not matter here.
struct ThreadBackend : Backend {
    std::atomic<int64_t> time{0};
    int64_t now_us() override { return time.fetch_add(10); }
    void idle_poll() override { std::this_thread::yield(); }
    void relax() override { std::this_thread::yield(); }
    void speaker_changed(bool, uint16_t) override {}
};

TEST(Threads, ProgramAndHostSideBySide) {
    reset_machine(Config{});
    ThreadBackend backend;
    attach_backend(&backend);
    set_mouse_present(true);
    std::atomic<int> keys_seen{0};
    std::atomic<bool> done{false};
    std::thread program([&] {
        call_program([&] {
            for (int round = 0; round < 40; ++round) {
                set_video_mode(round % 2 ? 0x12 : 3);
                mouse_reset();
                mouse_show();
                for (int i = 0; i < 500; ++i) {
                    teletype(static_cast<uint8_t>('a' + i % 26));
                    vram_write(static_cast<uint32_t>(i * 7), static_cast<uint8_t>(i));
                    set_dac_register(i % 256, i % 64, 0, 0);
                    uint8_t ch;
                    if (console_input(ch)) keys_seen.fetch_add(1);
                    int x, y;
                    mouse_read(x, y);
                    bios_ticks();
                }
            }
            return 0;
        });
        done = true;
    });
    auto frame = std::make_unique<Frame>();
    uint64_t last = 0;
    int renders = 0;
    int pushed = 0;
    while (!done) {
        uint64_t g = screen_generation();
        if (g != last) {
            render(*frame);
            last = g;
            ++renders;
        }
        if (pushed < 200) {
            push_key('k');
            push_extended_key(72);
            pushed += 2;
        }
        set_mouse_state(pushed % 640, pushed % 480, pushed & 1);
        key_waiting();
    }
    program.join();
    attach_backend(nullptr);
    EXPECT_GT(renders, 0);
    EXPECT_LE(keys_seen.load(), 300);
}

TEST(Threads, RequestExitEndsABusyProgram) {
    reset_machine(Config{});
    ThreadBackend backend;
    attach_backend(&backend);
    std::atomic<int> status{-1};
    std::thread program([&] {
        status = call_program([] {
            for (;;) bios_ticks();  // a search reading the clock
            return 9;
        });
    });
    request_exit(0);
    program.join();
    attach_backend(nullptr);
    EXPECT_EQ(status.load(), 0);
    reset_machine(Config{});  // clears the request
    EXPECT_NO_THROW(bios_ticks());
}

}  // namespace
