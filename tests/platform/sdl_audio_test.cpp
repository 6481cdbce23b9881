// The window backend's speaker wave: frequency from the timer divisor, silence
// while the gate is off.
#if __has_include(<SDL.h>)

#include "platform/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::sdl_audio::fill_samples;
using platform::sdl_audio::set_speaker;

// Sign changes in a buffer: two per period of a square wave.
int edges(const int16_t* samples, int count) {
    int changes = 0;
    for (int i = 1; i < count; ++i) {
        changes += (samples[i] > 0) != (samples[i - 1] > 0);
    }
    return changes;
}

class SdlAudio : public ::testing::Test {
   protected:
    void TearDown() override { set_speaker(false, 0); }
    static constexpr int RATE = 48000;
    int16_t samples[RATE] = {};  // one second
};

TEST_F(SdlAudio, SpeakerFrequencyFollowsTheDivisor) {
    EXPECT_NEAR(platform::sdl_audio::speaker_hz(1193), 1000.15, 0.01);
    EXPECT_NEAR(platform::sdl_audio::speaker_hz(665), 1794.26, 0.01);
    EXPECT_NEAR(platform::sdl_audio::speaker_hz(0), 18.21, 0.01);  // 0 counts as 65536
}

TEST_F(SdlAudio, GateOnPlaysASquareWaveOfThatFrequency) {
    set_speaker(true, 1193);  // about 1000 Hz
    fill_samples(samples, RATE, RATE);
    EXPECT_NEAR(edges(samples, RATE), 2000, 2);
    for (int16_t s : samples) {
        ASSERT_GT(std::abs(s), 0);
        ASSERT_LT(std::abs(s), 8000);  // quiet
    }
}

TEST_F(SdlAudio, GateOffIsSilentAndANewDivisorTakesTheNextBuffer) {
    set_speaker(true, 1193);
    fill_samples(samples, 480, RATE);
    set_speaker(false, 1193);
    fill_samples(samples, 480, RATE);
    for (int i = 0; i < 480; ++i) {
        ASSERT_EQ(samples[i], 0);
    }
    set_speaker(true, 2386);  // about 500 Hz
    fill_samples(samples, RATE, RATE);
    EXPECT_NEAR(edges(samples, RATE), 1000, 2);
}

TEST_F(SdlAudio, UltrasonicDivisorsStaySilent) {
    set_speaker(true, 1);  // 1.19 MHz: no speaker would be heard, no buffer can hold it
    fill_samples(samples, 480, RATE);
    for (int i = 0; i < 480; ++i) {
        ASSERT_EQ(samples[i], 0);
    }
}

}  // namespace

#endif
