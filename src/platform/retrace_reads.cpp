// Status port reads that sleep until the retrace bit changes.
#include "platform/retrace_reads.h"

#include <algorithm>
#include <utility>

#include "platform/machine.h"

namespace platform {

namespace {
constexpr uint8_t RETRACE_BIT = 0x08;
// A read further from the last one than a frame is taken afresh.
constexpr int64_t FRAME_US = FRAME_US_NUM / REFRESH_HZ;
}  // namespace

// Browser timers fire several milliseconds late, longer than the 1.4 ms
// retrace lasts: a read taken at the wake itself could miss it. A read that
// follows one taken in the past (at a change the backend woke late for) is
// taken at the next change even when that has passed too.
int64_t RetraceReads::begin(int64_t now) {
    until_ = now;
    if (resume_ >= 0) {
        until_ = std::min(now, std::exchange(resume_, -1));
    } else if (last_ >= 0 && now - read_at_ < FRAME_US) {
        const int64_t change =
            (last_status_ & RETRACE_BIT) ? next_frame_us(last_) : next_retrace_us(last_);
        until_ = last_ < read_at_ ? change : std::max(now, change);
    }
    return until_;
}

uint8_t RetraceReads::end(int64_t now) {
    last_ = std::min(now, until_);
    read_at_ = now;
    last_status_ = input_status_at(last_);
    return last_status_;
}

}  // namespace platform
