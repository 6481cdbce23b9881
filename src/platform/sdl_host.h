// Owns the window backend's side of the machine seam: the real-time clock,
// the idle waits of the program's thread, the speaker hand-over, and the
// signals the window thread sends it (input arrived, the window closed).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/backend.h"

namespace platform::sdl_host {

class WindowHost final : public Backend {
   public:
    WindowHost();

    // Program thread.
    int64_t now_us() override;
    int64_t poll_clock_us() override;
    void idle_poll() override;
    void relax() override;
    void mouse_polled() override;
    uint8_t read_status_port() override;
    void pause_until(int64_t us) override;
    void speaker_changed(bool on, uint16_t divisor) override;

    // Window thread: wakes a waiting program at once after keys were pushed
    // or the mouse changed, or when the window is closing.
    void keys_arrived();
    void mouse_changed();
    void wake();
    // How many mouse reads the program has begun; the second one after a
    // button change proves the program has seen the change.
    uint64_t mouse_reads() const { return mouse_reads_.load(std::memory_order_relaxed); }
    // Whether the program's thread is asleep waiting; the window then need
    // not look at the screen until it hears from it.
    bool program_asleep() const { return asleep_.load(std::memory_order_acquire); }
    // The screen the window shows now (its screen_generation()).
    void shown(uint64_t generation);
    // The event the program posts when it falls asleep with a screen the
    // window has not shown yet.
    void set_look_event(uint32_t type) { look_event_ = type; }

   private:
    // Sleeps until the clock reaches us, or until input arrives or the
    // window closes.
    void sleep_until(int64_t us);
    void input_arrived();
    void ask_for_look();

    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    uint64_t input_events_ = 0;  // guarded by mutex_
    bool woken_ = false;         // guarded by mutex_
    // Since the last keyboard poll: clock reads, busy-wait pauses and screen
    // changes, which tell a computing or animating program (the search reads
    // the clock at every node and polls the keyboard every hundred reads)
    // from one that only waits for a key, the clock or the mouse.
    std::atomic<uint32_t> clock_reads_{0};
    std::atomic<bool> relaxed_{false};
    uint64_t polled_generation_ = 0;  // program thread only
    bool status_read_ = false;        // since the last relax; program thread only
    std::atomic<uint64_t> mouse_reads_{0};
    std::atomic<bool> asleep_{false};
    std::atomic<uint64_t> shown_{0};
    std::atomic<bool> look_asked_{false};  // a look event is on its way
    uint32_t look_event_ = 0;
};

}  // namespace platform::sdl_host
