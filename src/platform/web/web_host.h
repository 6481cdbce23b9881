// Owns the web backend's side of the machine seam: the clock from
// performance.now(), the program's waits (each sleeps until the first thing
// it could see change: a key or a mouse event, the next tick, the retrace;
// Asyncify unwinds the program while the browser runs), the canvas picture,
// the speaker, and the page's key and mouse events.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/backend.h"
#include "platform/retrace_reads.h"
#include "platform/script_player.h"

namespace platform::web {

class WebHost final : public Backend {
   public:
    explicit WebHost(std::unique_ptr<headless::ScriptPlayer> script);

    int64_t now_us() override;
    int64_t poll_clock_us() override { return clock(); }
    void idle_poll() override;
    void relax() override;
    void mouse_polled() override;
    uint8_t read_status_port() override;
    void pause_until(int64_t us) override;
    void rest(uint32_t tick_period) override;
    void speaker_changed(bool on, uint16_t divisor) override;
    void file_replaced(const char* path) override;

    // Draws what changed on the screen into the canvas (force: even if it
    // was drawn a moment ago).
    void present(bool force);
    uint64_t mouse_reads() const { return mouse_reads_; }
    int64_t clock() const;

   private:
    // Sleeps until the clock reaches us, or until a key or mouse event;
    // false when us had come already.
    bool sleep_until(int64_t us);
    // A program at work lets the browser in for a moment.
    void yield_now();
    void script_step(bool mouse_read);
    // The program did something else than wait for the retrace first after
    // a rest's wake (or rested again).
    void not_retrace_after_rest();

    std::unique_ptr<headless::ScriptPlayer> script_;
    double start_ms_;
    // Since the last keyboard poll: clock reads, busy-wait pauses and screen
    // changes, which tell a computing or animating program from one that
    // only waits (as the window's host does).
    uint32_t clock_reads_ = 0;
    bool relaxed_ = false;
    uint64_t polled_generation_ = 0;
    bool status_read_ = false;  // since the last relax
    bool rested_ = false;       // the program rested since the last keyboard poll
    RetraceReads retrace_;
    // The tick a rest woke for, until the program's next act: its status
    // port reads are taken from there; -1 when none is due.
    int64_t resume_from_ = -1;
    // The program waited for the retrace first after its last rest's wake.
    bool retrace_follows_rest_ = false;
    uint64_t mouse_reads_ = 0;
    int64_t last_yield_ = 0;
    int64_t last_present_ = -1000000;
    uint64_t presented_generation_ = 0;
    RenderCachePtr cache_ = make_render_cache();
};

// The host of the running program, for the page's event handlers; nullptr
// outside a run.
WebHost* current_host();
void set_current_host(WebHost* host);

// Draws the screen now, for the script's outputs.
void present_now();

}  // namespace platform::web
