// Owns the web backend's side of the machine seam: the clock from
// performance.now(), the yields to the browser in the program's waits (the
// program's own loop keeps running; Asyncify unwinds it while the browser
// paints and delivers events), the canvas picture, the speaker, and the
// page's key and mouse events.
#pragma once

#include <cstdint>
#include <memory>

#include "screen/platform/backend.h"
#include "screen/platform/script_player.h"

namespace platform::web {

class WebHost final : public Backend {
public:
    explicit WebHost(std::unique_ptr<headless::ScriptPlayer> script);

    int64_t now_us() override;
    int64_t poll_clock_us() override { return clock(); }
    void idle_poll() override;
    void relax() override;
    void mouse_polled() override;
    void speaker_changed(bool on, uint16_t divisor) override;
    void file_replaced(const char* path) override;

    // Draws the screen into the canvas when it has changed (force: even if
    // it was drawn a moment ago).
    void present(bool force);
    uint64_t mouse_reads() const { return mouse_reads_; }
    int64_t clock() const;

private:
    void yield_to_browser(int ms);
    void script_step(bool mouse_read);

    std::unique_ptr<headless::ScriptPlayer> script_;
    double start_ms_;
    uint32_t clock_reads_ = 0;  // since the last keyboard poll
    bool relaxed_ = false;      // a busy wait paused since the last keyboard poll
    uint64_t mouse_reads_ = 0;
    int64_t last_yield_ = 0;
    int64_t last_present_ = -1000000;
    uint64_t presented_generation_ = 0;
};

// The host of the running program, for the page's event handlers; nullptr
// outside a run.
WebHost* current_host();
void set_current_host(WebHost* host);

// Draws the screen now, for the script's outputs.
void present_now();

}  // namespace platform::web
