// Owns the status port reads of a backend on the real clock that sleeps in
// them (the web page): a read lasts until the retrace bit can next change,
// and one that follows a sleep which ended late is taken at the change it
// slept for, so a retrace wait sees every retrace however late the wake.
#pragma once

#include <cstdint>

namespace platform {

class RetraceReads {
public:
    struct Read {
        uint8_t status;       // the port's value
        int64_t sleep_until;  // the read lasts until then: the next change of bit 3
    };

    // A read of port 0x3DA at clock time now.
    Read read(int64_t now);
    // The program did something else since the last read (polled the keyboard
    // or the mouse): the next read is taken when it comes.
    void interrupted() { due_ = -1; }

private:
    int64_t due_ = -1;  // the change the last read slept until
};

}  // namespace platform
