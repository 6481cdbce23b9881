// The window backend's clock, idle waits and speaker, on the program's thread.
//
// A waiting program polls in a loop; what it sees can change only when a
// key arrives, the mouse moves, the tick count moves on or (for a retrace
// wait) the status port's retrace bit changes. Each wait sleeps until the
// first of those, so the loop runs exactly as often as it could see
// anything new, and the thread is otherwise asleep.
#include "platform/sdl_host.h"

#include <SDL.h>

#include <thread>
#include <utility>

#include "platform/sdl_audio.h"

namespace platform::sdl_host {

namespace {
// A busy wait's pause inside the 1.4 ms retrace, which the status port's
// sleep does not cover: short enough to see the retrace end at once.
constexpr int64_t RETRACE_PAUSE_US = 150;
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

// A screen the window has not shown yet: one event tells it, so it need not
// keep looking while the program sleeps.
void WindowHost::ask_for_look() {
    if (look_event_ == 0 || shown_.load(std::memory_order_acquire) == screen_generation()) return;
    if (look_asked_.exchange(true, std::memory_order_acq_rel)) return;
    SDL_Event event{};
    event.type = look_event_;
    SDL_PushEvent(&event);
}

void WindowHost::shown(uint64_t generation) {
    shown_.store(generation, std::memory_order_release);
    look_asked_.store(false, std::memory_order_release);
}

void WindowHost::sleep_until(int64_t us) {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t seen = input_events_;
    if (woken_) return;
    asleep_.store(true, std::memory_order_release);
    ask_for_look();
    arrived_.wait_until(lock, start_ + std::chrono::microseconds(us),
                        [&] { return input_events_ != seen || woken_; });
    asleep_.store(false, std::memory_order_release);
}

// A program computing between its polls gets its answer at once; one that
// just drew or paused yields briefly; one that only polls sleeps until the
// tick count moves on or input arrives, or, when it has not looked at the
// clock either, until input arrives.
void WindowHost::idle_poll() {
    const uint32_t reads =
        clock_reads_.exchange(0, std::memory_order_relaxed) + std::exchange(tick_cache.reads, 0u);
    const bool paused = relaxed_.exchange(false, std::memory_order_relaxed);
    const uint64_t generation = screen_generation();
    const bool drew = std::exchange(polled_generation_, generation) != generation;
    if (program_at_work(reads, paused)) {
        ask_for_look();
        return;
    }
    sleep_until(idle_poll_wake_us(poll_clock_us(), paused, drew, reads));
}

// The busy waits that relax wait for the clock (tick waits) or the mouse
// (a held button, the open menu). A retrace wait has already slept in its
// read of the status port: sleeping again here could miss the retrace.
void WindowHost::relax() {
    relaxed_.store(true, std::memory_order_relaxed);
    if (status_read_) {
        status_read_ = false;
        return;
    }
    sleep_until(next_tick_us(poll_clock_us()) + EDGE_MARGIN_US);
}

void WindowHost::mouse_polled() {
    mouse_reads_.fetch_add(1, std::memory_order_relaxed);
}

// The value now; outside the retrace nothing changes until it begins, so the
// read takes until then. Inside it, a short pause.
uint8_t WindowHost::read_status_port() {
    relaxed_.store(true, std::memory_order_relaxed);
    status_read_ = true;
    const int64_t now = now_us();
    const uint8_t status = input_status_at(now);
    if (status & 0x08) {
        std::this_thread::sleep_for(std::chrono::microseconds(RETRACE_PAUSE_US));
    } else {
        sleep_until(next_retrace_us(now) + EDGE_MARGIN_US);
    }
    return status;
}

void WindowHost::pause_until(int64_t us) {
    relaxed_.store(true, std::memory_order_relaxed);
    sleep_until(us);
}

void WindowHost::speaker_changed(bool on, uint16_t divisor) {
    sdl_audio::set_speaker(on, divisor);
}

void WindowHost::keys_arrived() {
    input_arrived();
}

void WindowHost::mouse_changed() {
    input_arrived();
}

void WindowHost::input_arrived() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++input_events_;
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
