// The tick clock, the retrace waits and the speaker, read back from the
// emulated timer and speaker port.
#include "screen/sound.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "play/virtual_pc.h"

namespace {

using namespace screen;

class Sound : public test_pc::PcTest {
   protected:
    double ticks_spent(const std::function<void()>& body) {
        const int64_t before = backend.time_us;
        body();
        return test_pc::ticks_of(backend.time_us - before);
    }
    static uint16_t divisor() { return platform::machine.timer_divisor; }
    static uint8_t port61() { return platform::machine.port61; }
    bool speaker_sounded() const {
        for (const auto& e : backend.speaker) {
            if (e.on) return true;
        }
        return false;
    }
};

TEST_F(Sound, ToneNumbersLoadTheirDivisors) {
    struct ToneCase {
        int16_t f;
        uint16_t divisor;
    };
    const ToneCase cases[] = {
        {2000, 665}, {1000, 1331}, {100, 13310},
        {20, 1014},  {1, 20280},  // 1331000 mod 65536: only the low 16 bits take effect
        {32767, 40},
    };
    for (const ToneCase& c : cases) {
        set_tone(c.f);
        EXPECT_EQ(divisor(), c.divisor) << c.f;
    }
}

TEST_F(Sound, AToneOfZeroIsSilentAndLeavesTheTimerAlone) {
    set_tone(1000);
    backend.speaker.clear();
    tone(0, 2);
    EXPECT_EQ(divisor(), 1331);
    EXPECT_FALSE(speaker_sounded());
    EXPECT_EQ(port61() & 3, 0);
    tone(-7, 1);
    EXPECT_FALSE(speaker_sounded());
    // The next real tone sounds again.
    tone(1000, 1);
    EXPECT_TRUE(speaker_sounded());
}

TEST_F(Sound, SpeakerOffRestoresThePortAsItWas) {
    platform::port_out(0x61, 0x30);
    set_tone(500);
    speaker_on();
    EXPECT_EQ(port61(), 0x33);
    speaker_off();
    EXPECT_EQ(port61(), 0x30);
}

TEST_F(Sound, ToneWithSoundOffTakesAsLongButStaysSilent) {
    const double loud = ticks_spent([] { tone(2000, 9); });
    ASSERT_TRUE(speaker_sounded());
    backend.speaker.clear();
    sound.sound_on = 0;
    const double quiet = ticks_spent([] { tone(2000, 9); });
    EXPECT_FALSE(speaker_sounded());
    EXPECT_EQ(divisor(), 665);
    EXPECT_NEAR(quiet, loud, 0.1);
}

TEST_F(Sound, BeepIsOneFrameOfToneTwoThousand) {
    const double spent = ticks_spent([] { beep(); });
    ASSERT_FALSE(backend.speaker.empty());
    EXPECT_EQ(divisor(), 665);
    EXPECT_TRUE(speaker_sounded());
    EXPECT_EQ(port61() & 3, 0);
    EXPECT_LT(spent, 0.6);  // at most a 70 Hz frame and a bit
}

TEST_F(Sound, SweepGlidesThroughTwentyTwoTones) {
    sweep();
    std::vector<uint16_t> loaded;
    for (const auto& e : backend.speaker) {
        // The gate opens on the divisor left from before (0 after a reset).
        if (e.on && e.divisor != 0 && (loaded.empty() || loaded.back() != e.divisor)) {
            loaded.push_back(e.divisor);
        }
    }
    ASSERT_EQ(loaded.size(), 22u);
    EXPECT_EQ(loaded.front(), 13310);  // tone 100
    EXPECT_EQ(loaded.back(), 1331000 / 1150);
    EXPECT_EQ(port61() & 3, 0);
}

TEST_F(Sound, WarblePlaysFiveRandomTonesBelow1024) {
    engine::seed_random(1);
    warble();
    engine::seed_random(1);
    for (int i = 0; i < 5; ++i) {
        const int f = engine::random_draw() & 1023;
        if (f > 0) {
            bool found = false;
            for (const auto& e : backend.speaker) found = found || e.divisor == 1331000 / f;
            EXPECT_TRUE(found) << f;
        }
    }
    EXPECT_EQ(port61() & 3, 0);
}

TEST_F(Sound, WaitTicksOfNothingReturnsAtOnce) {
    EXPECT_LT(ticks_spent([] { wait_ticks(0); }), 0.01);
    EXPECT_LT(ticks_spent([] { wait_ticks(-5); }), 0.01);
    const int32_t start = read_ticks();
    wait_ticks(25);
    EXPECT_EQ(read_ticks() - start, 25);
}

TEST_F(Sound, FramesFallBackToHalfTicksWithoutRetrace) {
    sound.retrace_ok = 0;
    EXPECT_LT(ticks_spent([] { wait_frames(1); }), 0.01);
    EXPECT_LT(ticks_spent([] { wait_retrace(); }), 0.01);
    const int32_t start = read_ticks();
    wait_frames(3);
    EXPECT_EQ(read_ticks() - start, 1);
}

TEST_F(Sound, CalibrationFindsTheEmulatedRetrace) {
    calibrate_retrace();
    EXPECT_EQ(sound.retrace_ok, 1);
    EXPECT_LT(ticks_spent([] { calibrate_retrace(); }), 1.0);
}

TEST_F(Sound, WaitRetraceEndsAtTheStartOfARetrace) {
    for (int i = 0; i < 3; ++i) {
        wait_retrace();
        EXPECT_NE(platform::port_in(0x3DA) & 8, 0);
    }
    // Seventy frames are about a second, 18.2 ticks.
    EXPECT_NEAR(ticks_spent([] { wait_frames(70); }), 18.2, 0.3);
}

}  // namespace
