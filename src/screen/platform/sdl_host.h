// Owns the window backend's side of the machine seam: the real-time clock,
// the idle waits of the program's thread, the speaker hand-over, and the
// signals the window thread sends it (a key arrived, the window closed).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "screen/platform/backend.h"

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
    void speaker_changed(bool on, uint16_t divisor) override;

    // Window thread: wakes an idle poll at once after keys were pushed, or
    // when the window is closing.
    void keys_arrived();
    void wake();
    // How many mouse reads the program has begun; the second one after a
    // button change proves the program has seen the change.
    uint64_t mouse_reads() const { return mouse_reads_.load(std::memory_order_relaxed); }

   private:
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    uint64_t key_batches_ = 0;  // guarded by mutex_
    bool woken_ = false;        // guarded by mutex_
    // Since the last keyboard poll: clock reads and busy-wait pauses, which
    // tell a computing program (the search reads the clock at every node and
    // polls the keyboard every hundred reads) from a waiting one.
    std::atomic<uint32_t> clock_reads_{0};
    std::atomic<bool> relaxed_{false};
    std::atomic<uint64_t> mouse_reads_{0};
};

}  // namespace platform::sdl_host
