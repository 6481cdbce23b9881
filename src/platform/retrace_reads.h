// Owns the status port reads of a backend on the real clock that sleeps in
// them (the web page): a read that would repeat the value of the read just
// before lasts until the retrace bit changes, and is taken at that change
// however late the backend wakes, so a retrace wait sleeps once per retrace
// and never misses one; the reads after such a late one follow it from
// change to change until they catch up with the clock.
#pragma once

#include <cstdint>

namespace platform {

class RetraceReads {
   public:
    // A read of port 0x3DA begins at clock time now; the backend sleeps
    // until the time returned (now itself when the read is taken at once).
    int64_t begin(int64_t now);
    // The read's value, the clock being now: at the change it slept for, or
    // now when an event woke the backend before it.
    uint8_t end(int64_t now);
    // The program did something else since the last read (polled the keyboard
    // or the mouse, or paused): the next read is taken when it comes.
    void interrupted() {
        last_ = -1;
        resume_ = -1;
    }
    // The backend woke after the time at which the program was due to go on
    // (it slept past a tick to the retrace after it): the next read is taken
    // at that time, and those after it at each change, until they catch up
    // with the clock, as if the program had woken then.
    void resume(int64_t at) {
        last_ = -1;
        resume_ = at;
    }

   private:
    int64_t until_ = 0;    // where the read in progress is taken
    int64_t last_ = -1;    // where the last read was taken; -1 after an interruption
    int64_t read_at_ = 0;  // the clock when it was made (later than last_ after a late wake)
    int64_t resume_ = -1;  // where the next read is taken, when the program resumes late
    uint8_t last_status_ = 0;
};

}  // namespace platform
