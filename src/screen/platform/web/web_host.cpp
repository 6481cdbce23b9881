// The web backend's clock, waits, picture and speaker.
#include "screen/platform/web/web_host.h"

#include <emscripten.h>

#include <utility>

#include "screen/platform/machine.h"
#include "screen/platform/sdl_view.h"
#include "screen/platform/web/web_input.h"
#include "screen/platform/web/web_page.h"

namespace platform::web {

namespace {

// A program at work yields to the browser only this often, so the page stays
// responsive without slowing the search.
constexpr int64_t BUSY_YIELD_US = 50000;
// A waiting program's keyboard poll sleeps this long: well under a tick, and
// a key pressed meanwhile is taken at the next poll.
constexpr int IDLE_SLEEP_MS = 16;
// A busy wait sleeps while the next vertical retrace is further away than
// this, and wakes early enough (browsers may add a few milliseconds to a
// timer) that a retrace wait still sees it; closer to it, the wait spins.
constexpr int64_t RELAX_SLEEP_FROM_US = 6000;
constexpr int64_t RELAX_WAKE_MARGIN_US = 3000;
constexpr int64_t SPIN_YIELD_US = 30000;  // even a spinning wait lets the page in this often
constexpr int64_t PRESENT_EVERY_US = 15000;
constexpr double TIMER_HZ = 1193182.0;

WebHost* g_host = nullptr;

// The frame and its bytes in the canvas's order, kept out of the stack.
Frame g_frame;
uint32_t g_rgba[640 * 480];

uint32_t to_rgba(uint32_t argb) {
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

}  // namespace

WebHost* current_host() { return g_host; }
void set_current_host(WebHost* host) { g_host = host; }

void present_now() {
    if (g_host) g_host->present(true);
}

WebHost::WebHost(std::unique_ptr<headless::ScriptPlayer> script)
    : script_(std::move(script)), start_ms_(emscripten_get_now()) {}

int64_t WebHost::clock() const {
    return static_cast<int64_t>((emscripten_get_now() - start_ms_) * 1000.0);
}

int64_t WebHost::now_us() {
    ++clock_reads_;
    return clock();
}

void WebHost::present(bool force) {
    const uint64_t generation = screen_generation();
    const int64_t now = clock();
    if (generation == presented_generation_ && !force) return;
    if (!force && now - last_present_ < PRESENT_EVERY_US) return;
    presented_generation_ = generation;
    last_present_ = now;
    render(g_frame);
    const int count = g_frame.width * g_frame.height;
    for (int i = 0; i < count; ++i) g_rgba[i] = to_rgba(g_frame.pixels[i]);
    int shown_width = 0, shown_height = 0;
    sdl_view::shown_size(g_frame.width, g_frame.height, shown_width, shown_height);
    const sdl_view::View view = sdl_view::fit_view(640, 480, shown_width, shown_height);
    web_page::show_frame(g_rgba, g_frame.width, g_frame.height, view.x, view.y, view.width,
                         view.height);
}

// The program is unwound while the browser runs its event loop, and goes on
// where it was when the timer fires.
void WebHost::yield_to_browser(int ms) {
    present(false);
    emscripten_sleep(static_cast<unsigned>(ms));
    last_yield_ = clock();
    web_input::flush_mouse(*this);
}

// The script ends the program at the first poll after its last command, as
// the headless backend does.
void WebHost::script_step(bool mouse_read) {
    if (!script_) return;
    if (script_->finished()) {
        script_.reset();
        web_page::script_finished();
        throw ProgramExit{0};
    }
    script_->poll(mouse_read, clock());
}

void WebHost::idle_poll() {
    const uint32_t reads = std::exchange(clock_reads_, 0u) + std::exchange(tick_cache.reads, 0u);
    const bool paused = std::exchange(relaxed_, false);
    script_step(false);
    if (key_waiting()) return;
    if (program_at_work(reads, paused)) {
        if (clock() - last_yield_ >= BUSY_YIELD_US) yield_to_browser(0);
        return;
    }
    yield_to_browser(IDLE_SLEEP_MS);
}

void WebHost::relax() {
    relaxed_ = true;
    const int64_t now = clock();
    if (script_) script_->busy_wait(now);
    const int64_t to_retrace = us_to_vertical_retrace(now);
    if (to_retrace > RELAX_SLEEP_FROM_US) {
        yield_to_browser(static_cast<int>((to_retrace - RELAX_WAKE_MARGIN_US) / 1000));
    } else if (now - last_yield_ >= SPIN_YIELD_US) {
        yield_to_browser(0);
    }
}

void WebHost::mouse_polled() {
    ++mouse_reads_;
    web_input::flush_mouse(*this);
    script_step(true);
}

void WebHost::speaker_changed(bool on, uint16_t divisor) {
    web_page::set_speaker(on, TIMER_HZ / (divisor == 0 ? 65536.0 : divisor));
}

// The browser's storage is written in the background: the page stores the
// folder and offers the file for download.
void WebHost::file_replaced(const char* path) { web_page::file_written(path); }

}  // namespace platform::web
