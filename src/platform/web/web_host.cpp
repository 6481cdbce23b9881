// The web backend's clock, waits, picture and speaker.
//
// A waiting program polls in a loop; what it sees can change only when a
// key or mouse event comes, the tick count moves on or the status port's
// retrace bit changes. Each wait sleeps until the first of those, as the
// window's do, so the tab wakes only when the program could see something
// new, and draws only what changed.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "platform/machine.h"
#include "platform/picture_fit.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"

namespace platform::web {

namespace {

// A program at work yields to the browser only this often, so the page stays
// responsive without slowing the search.
constexpr int64_t BUSY_YIELD_US = 50000;
// A key script plays on the clock: while one runs, no sleep is longer, so
// its keys go out and its waits run out on time.
constexpr int64_t SCRIPT_SLEEP_US = 16000;
// The screen is drawn at most this often, unless the program goes to sleep
// for longer with a change not yet shown.
constexpr int64_t PRESENT_EVERY_US = 15000;
constexpr double TIMER_HZ = 1193182.0;

WebHost* g_host = nullptr;

// The frame, and the same in the canvas's byte order, which the page's
// picture reads in place; both kept out of the stack.
Frame g_frame;
uint32_t g_rgba[640 * 480];

uint32_t to_rgba(uint32_t argb) {
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

void pack_area(const Frame& frame, const FrameArea& area) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        const uint32_t* row = frame.pixels + y * frame.width;
        uint32_t* out = g_rgba + y * frame.width;
        for (int x = area.x; x < area.x + area.width; ++x) out[x] = to_rgba(row[x]);
    }
}

}  // namespace

WebHost* current_host() {
    return g_host;
}
void set_current_host(WebHost* host) {
    g_host = host;
}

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
    if (generation == presented_generation_) return;
    const int64_t now = clock();
    if (!force && now - last_present_ < PRESENT_EVERY_US) return;
    presented_generation_ = generation;
    last_present_ = now;
    FrameAreas parts;
    const FrameArea area = render_changes(g_frame, *cache_, &parts);
    if (area.width <= 0 || area.height <= 0) return;
    for (int i = 0; i < parts.count; ++i) pack_area(g_frame, parts.parts[i]);
    web_page::FramePlace place;
    place.frame_width = g_frame.width;
    place.frame_height = g_frame.height;
    int shown_width = 0, shown_height = 0;
    picture_fit::shown_size(g_frame.width, g_frame.height, shown_width, shown_height);
    const picture_fit::View view = picture_fit::fit_view(640, 480, shown_width, shown_height);
    place.view_x = view.x;
    place.view_y = view.y;
    place.view_width = view.width;
    place.view_height = view.height;
    web_page::show_frame(g_rgba, place, parts);
}

// The program is unwound while the browser runs its event loop, and goes on
// where it was when the timer fires or an event wakes it. A change not yet
// shown is drawn first when the sleep is long; before a short one, only if
// the last picture is old enough.
bool WebHost::sleep_until(int64_t us) {
    const int64_t now = clock();
    int64_t until = std::min(us, web_input::held_change_due_us());
    if (script_) until = std::min(until, now + SCRIPT_SLEEP_US);
    if (until <= now) {
        if (now - last_yield_ >= BUSY_YIELD_US) yield_now();
        return false;
    }
    present(until - now >= PRESENT_EVERY_US);
    web_page::sleep(static_cast<int>((until - now + 999) / 1000));
    last_yield_ = clock();
    web_input::flush_mouse(*this);
    return true;
}

void WebHost::yield_now() {
    present(false);
    web_page::sleep(0);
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

// A program computing between its polls gets its answer at once (and lets
// the page in now and then); one that has just rested need not wait again;
// one that just drew or paused yields briefly; one that only polls sleeps
// until the tick count moves on or an event comes, or, when it has not
// looked at the clock either, until an event.
void WebHost::idle_poll() {
    const uint32_t reads = std::exchange(clock_reads_, 0u) + std::exchange(tick_cache.reads, 0u);
    const bool paused = std::exchange(relaxed_, false);
    const uint64_t generation = screen_generation();
    const bool drew = std::exchange(polled_generation_, generation) != generation;
    retrace_.interrupted();
    script_step(false);
    const bool rested = std::exchange(rested_, false);
    if (key_waiting()) {
        resume_from_ = -1;
        return;
    }
    if (rested) return;
    not_retrace_after_rest();
    if (program_at_work(reads, paused)) {
        if (clock() - last_yield_ >= BUSY_YIELD_US) yield_now();
        return;
    }
    sleep_until(idle_poll_wake_us(clock(), paused, drew, reads));
}

// The busy waits that relax wait for the clock (tick waits) or the mouse
// (a held button, the open menu). A retrace wait has already slept in its
// read of the status port.
void WebHost::relax() {
    relaxed_ = true;
    const int64_t now = clock();
    if (script_) script_->busy_wait(now);
    if (std::exchange(status_read_, false)) return;
    retrace_.interrupted();
    not_retrace_after_rest();
    sleep_until(next_tick_us(now) + EDGE_MARGIN_US);
}

void WebHost::mouse_polled() {
    ++mouse_reads_;
    retrace_.interrupted();
    not_retrace_after_rest();
    web_input::flush_mouse(*this);
    script_step(true);
}

// A read that would repeat the last one's value lasts until it changes.
uint8_t WebHost::read_status_port() {
    relaxed_ = true;
    status_read_ = true;
    if (resume_from_ >= 0) {
        retrace_.resume(std::exchange(resume_from_, -1));
        retrace_follows_rest_ = true;
    }
    const int64_t now = now_us();
    const int64_t until = retrace_.begin(now);
    if (until > now) sleep_until(until + EDGE_MARGIN_US);
    return retrace_.end(clock());
}

void WebHost::pause_until(int64_t us) {
    relaxed_ = true;
    retrace_.interrupted();
    not_retrace_after_rest();
    sleep_until(us);
}

// The wait's next poll then finds what woke it, without sleeping again. A
// program that waited for the retrace first after its last rest sleeps on
// past the tick to the retrace after it, and its status port reads are
// taken from the tick on, as if it had woken then: one wake, not two, for
// the tick and the retrace, and the same reads.
void WebHost::rest(uint32_t tick_period) {
    retrace_.interrupted();
    not_retrace_after_rest();
    if (key_waiting()) return;
    const int64_t tick = next_tick_multiple_us(clock(), tick_period);
    const int64_t wake = retrace_follows_rest_ ? next_retrace_us(tick) : tick;
    rested_ = sleep_until(wake + EDGE_MARGIN_US);
    if (clock() >= tick) resume_from_ = tick;
}

void WebHost::not_retrace_after_rest() {
    if (std::exchange(resume_from_, -1) >= 0) retrace_follows_rest_ = false;
}

void WebHost::speaker_changed(bool on, uint16_t divisor) {
    web_page::set_speaker(on, TIMER_HZ / (divisor == 0 ? 65536.0 : divisor));
}

// The browser's storage is written in the background: the page stores the
// folder and offers the file for download.
void WebHost::file_replaced(const char* path) {
    web_page::file_written(path);
}

}  // namespace platform::web
