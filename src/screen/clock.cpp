// The tick clock, tick waits and the vertical-retrace test and waits.
#include "platform/platform.h"
#include "screen/sound.h"

namespace screen {

namespace {
constexpr uint16_t STATUS_PORT = 0x3DA;
constexpr uint8_t RETRACE_BIT = 0x08;

uint8_t retrace_bit() {
    return platform::port_in(STATUS_PORT) & RETRACE_BIT;
}
}  // namespace

int32_t read_ticks() {
    return static_cast<int32_t>(platform::bios_ticks());
}

void wait_ticks(int16_t n) {
    if (n <= 0) {
        return;
    }
    const int32_t until = read_ticks() + n;
    while (read_ticks() < until) {
        platform::relax();
    }
}

void calibrate_retrace() {
    // Step 1.
    const int32_t limit = read_ticks() + 3;
    const uint8_t start = retrace_bit();
    // Step 2. Any change of the bit within three ticks proves a retrace signal.
    for (;;) {
        if (read_ticks() >= limit) {
            sound.retrace_ok = 0;
            return;
        }
        if (retrace_bit() != start) {
            return;
        }
        platform::relax();
    }
}

void wait_retrace() {
    if (!sound.retrace_ok) {
        return;
    }
    while (retrace_bit() != 0) {
        platform::relax();
    }
    while (retrace_bit() == 0) {
        platform::relax();
    }
}

void wait_frames(int16_t n) {
    if (!sound.retrace_ok) {
        wait_ticks(static_cast<int16_t>(n / 2));
        return;
    }
    for (int16_t i = 0; i < n; ++i) {
        wait_retrace();
    }
}

}  // namespace screen
