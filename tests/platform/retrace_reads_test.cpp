// The status port reads of a backend that sleeps in them: the clock edges
// they sleep to, and retrace waits that see each retrace once however late
// the backend wakes.
#include "platform/retrace_reads.h"

#include <gtest/gtest.h>

#include "platform/backend.h"

namespace {

using namespace platform;

constexpr uint8_t RETRACE = 0x08;

uint32_t ticks_at(int64_t us) {
    return static_cast<uint32_t>(us * 1193182 / (int64_t{65536} * 1000000));
}

// Each edge is exact: the thing it names is not yet so one microsecond
// before it and is so at it, and nothing between the start and the edge has it.
TEST(ClockEdges, EachEdgeIsTheFirstMomentOfWhatItNames) {
    for (int64_t us :
         {int64_t{0}, int64_t{1}, int64_t{12857}, int64_t{12858}, int64_t{14285}, int64_t{54925},
          int64_t{54926}, int64_t{3600} * 1000000 + 7, int64_t{86400} * 1000000 * 3}) {
        const int64_t retrace = next_retrace_us(us);
        EXPECT_GT(retrace, us);
        EXPECT_TRUE(input_status_at(retrace) & RETRACE) << us;
        EXPECT_FALSE(input_status_at(retrace - 1) & RETRACE) << us;
        const int64_t frame = next_frame_us(us);
        EXPECT_GT(frame, us);
        EXPECT_FALSE(input_status_at(frame) & RETRACE) << us;
        EXPECT_TRUE(input_status_at(frame - 1) & RETRACE) << us;
        for (uint32_t period : {1u, 2u, 4u, 18u}) {
            const int64_t tick = next_tick_multiple_us(us, period);
            EXPECT_GT(tick, us);
            EXPECT_EQ(ticks_at(tick) % period, 0u) << us << " period " << period;
            EXPECT_NE(ticks_at(tick - 1), ticks_at(tick)) << us;
            EXPECT_LE(ticks_at(tick) - ticks_at(us), period) << us;
        }
        EXPECT_EQ(next_tick_us(us), next_tick_multiple_us(us, 1));
    }
}

// A backend sleeping in its reads, which wakes `late` microseconds after
// each time it sleeps to; the program's wait: while the bit is set, then
// while it is clear, as the game waits for a retrace.
struct SleepyBackend {
    RetraceReads reads;
    int64_t clock = 0;
    int64_t late = 0;
    int sleeps = 0;

    uint8_t read() {
        const int64_t until = reads.begin(clock);
        if (until > clock) {
            clock = until + late;
            ++sleeps;
        }
        return reads.end(clock);
    }
    // The clock time of the retrace the wait ended in; -1 when it never
    // saw one in a hundred reads.
    int64_t wait_retrace() {
        int reads_left = 100;
        while ((read() & RETRACE) && --reads_left > 0) {
        }
        while (!(read() & RETRACE) && --reads_left > 0) {
        }
        return reads_left > 0 ? clock - late : -1;
    }
};

TEST(RetraceReads, AWaitSeesEveryRetraceOnceHoweverLateTheWake) {
    // Wakes up to most of a frame late: browser timers run 4 ms and more
    // behind, the retrace lasts 1.4 ms.
    for (int64_t late : {int64_t{0}, int64_t{1000}, int64_t{4000}, int64_t{12000}}) {
        for (int64_t start : {int64_t{5000}, int64_t{13500} /* inside a retrace */}) {
            SleepyBackend b;
            b.late = late;
            b.clock = start;
            int64_t retrace = next_retrace_us(start);  // the first one to begin after the start
            for (int frame = 0; frame < 70; ++frame) {
                b.sleeps = 0;
                const int64_t seen = b.wait_retrace();
                // The wait ends in the next retrace, not one later.
                EXPECT_GE(seen, retrace)
                    << "late " << late << " start " << start << " frame " << frame;
                EXPECT_LT(seen, next_frame_us(retrace)) << "late " << late << " frame " << frame;
                // One sleep to the retrace, and one to its end when the wait began inside it.
                EXPECT_LE(b.sleeps, 2) << "late " << late << " frame " << frame;
                retrace = next_retrace_us(next_frame_us(retrace));
                b.reads.interrupted();  // the program draws and polls between its waits
            }
        }
    }
}

// A backend that slept past the tick the program rested for, to the retrace
// after it (or later): the wait that follows reads as if the program had woken
// at the tick, ends in that retrace, and sleeps only when the backend woke
// before it.
TEST(RetraceReads, AWaitResumedFromATickEndsInTheRetraceAfterIt) {
    struct Case {
        int64_t tick;
        int64_t woke_after_retrace;  // negative: an event woke the backend before it
        int sleeps;
    };
    const Case cases[] = {
        {54925, 20, 0},    // the wake aimed at the retrace
        {54925, 1300, 0},  // late, still inside the retrace
        {54925, 6000, 0},  // late past its end
        {54925, -500, 1},  // a key woke it between the tick and the retrace
        {12900, 20, 0},    // the tick inside a retrace: the next one is waited for
        {12900, 9000, 0},
    };
    for (const Case& c : cases) {
        SleepyBackend b;
        const int64_t retrace = next_retrace_us(c.tick);
        b.clock = retrace + c.woke_after_retrace;
        b.reads.resume(c.tick);
        const int64_t seen = b.wait_retrace();
        EXPECT_EQ(b.sleeps, c.sleeps) << "tick " << c.tick << " woke " << c.woke_after_retrace;
        // Without a sleep the wait ended at the wake, not a frame later.
        EXPECT_EQ(seen, c.sleeps > 0 ? retrace : retrace + c.woke_after_retrace)
            << "tick " << c.tick << " woke " << c.woke_after_retrace;
    }
    // An interruption drops the resume: the next read is taken when it comes.
    RetraceReads reads;
    reads.resume(1000);
    reads.interrupted();
    EXPECT_EQ(reads.begin(9000), 9000);
}

TEST(RetraceReads, AReadAfterAnEarlyWakeOrAnInterruptionIsTakenWhenItComes) {
    RetraceReads reads;
    EXPECT_EQ(reads.begin(1000), 1000);  // the first read: at once
    EXPECT_EQ(reads.end(1000), input_status_at(1000));
    const int64_t edge = next_retrace_us(1000);
    EXPECT_EQ(reads.begin(1100), edge);  // the same value again: until it changes
    EXPECT_EQ(reads.end(5000), input_status_at(5000)) << "a key woke the backend before the edge";
    EXPECT_EQ(reads.begin(5100), edge);
    EXPECT_TRUE(reads.end(edge + 3000) & RETRACE) << "woken late: taken at the edge";
    reads.interrupted();
    EXPECT_EQ(reads.begin(edge + 5000), edge + 5000);
    EXPECT_EQ(reads.end(edge + 5000), input_status_at(edge + 5000));
    // A read long after the last one is taken afresh.
    EXPECT_EQ(reads.begin(edge + 100000), edge + 100000);
}

}  // namespace
