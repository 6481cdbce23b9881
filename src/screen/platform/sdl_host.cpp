// The window backend's clock, idle waits and speaker, on the program's thread.
#include "screen/platform/sdl_host.h"

#include <thread>
#include <utility>

#include "screen/platform/sdl_audio.h"

namespace platform::sdl_host {

namespace {
// A busy wait's pause: short enough to see a 1.4 ms retrace several times,
// long enough that spinning costs little.
constexpr auto RELAX_PAUSE = std::chrono::microseconds(150);
constexpr auto IDLE_WAIT = std::chrono::milliseconds(1);
// A keyboard poll after this many clock reads without a pause comes from a
// program at work, which must not be slowed down by the idle wait.
constexpr uint32_t BUSY_CLOCK_READS = 50;
}  // namespace

WindowHost::WindowHost() : start_(std::chrono::steady_clock::now()) {}

int64_t WindowHost::now_us() {
    clock_reads_.store(clock_reads_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return poll_clock_us();
}

int64_t WindowHost::poll_clock_us() {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

// Waits for a key only when the program is waiting too; a program that is
// computing between its polls gets its answer at once.
void WindowHost::idle_poll() {
    const uint32_t reads = clock_reads_.exchange(0, std::memory_order_relaxed) +
                           std::exchange(tick_cache.reads, 0u);
    const bool paused = relaxed_.exchange(false, std::memory_order_relaxed);
    if (reads >= BUSY_CLOCK_READS && !paused) {
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t seen = key_batches_;
    arrived_.wait_for(lock, IDLE_WAIT, [&] { return key_batches_ != seen || woken_; });
}

void WindowHost::relax() {
    relaxed_.store(true, std::memory_order_relaxed);
    std::this_thread::sleep_for(RELAX_PAUSE);
}

void WindowHost::mouse_polled() {
    mouse_reads_.fetch_add(1, std::memory_order_relaxed);
}

void WindowHost::speaker_changed(bool on, uint16_t divisor) {
    sdl_audio::set_speaker(on, divisor);
}

void WindowHost::keys_arrived() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++key_batches_;
    }
    arrived_.notify_one();
}

void WindowHost::wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        woken_ = true;
    }
    arrived_.notify_one();
}

}  // namespace platform::sdl_host
