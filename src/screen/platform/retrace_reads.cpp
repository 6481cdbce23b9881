// Status port reads that sleep until the retrace bit changes.
#include "screen/platform/retrace_reads.h"

#include "screen/platform/machine.h"

namespace platform {

namespace {
constexpr uint8_t RETRACE_BIT = 0x08;
// A wake later than this after the change it slept for is no longer taken
// as that read's end: the program has been away for a frame.
constexpr int64_t LATE_LIMIT_US = FRAME_US_NUM / REFRESH_HZ;
}  // namespace

// Browser timers fire several milliseconds late, longer than the 1.4 ms
// retrace lasts: taking the read at the wake itself would then miss it.
RetraceReads::Read RetraceReads::read(int64_t now) {
    const bool late = due_ >= 0 && now >= due_ && now - due_ < LATE_LIMIT_US;
    const int64_t at = late ? due_ : now;
    const uint8_t status = input_status_at(at);
    due_ = (status & RETRACE_BIT) ? next_frame_us(at) : next_retrace_us(at);
    return {status, due_};
}

}  // namespace platform
