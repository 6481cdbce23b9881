// The tick clock, the retrace-paced waits and the speaker tones and effects.
#pragma once

#include <cstdint>

namespace screen {

struct SoundState {
    int16_t retrace_ok = 1;  // cleared at start-up when no retrace is seen
    int16_t sound_on = 1;
    uint8_t saved_port = 0;   // speaker port value saved by speaker_on
    int16_t tone_silent = 0;  // the last set_tone had no frequency (0): keep quiet
};

extern SoundState sound;

// The BIOS tick count, about 18.2 per second.
int32_t read_ticks();
void wait_ticks(int16_t n);
void calibrate_retrace();
void wait_retrace();
void wait_frames(int16_t n);

void speaker_on();
// Programs timer channel 2 for tone number f (1331000 / f). A tone number
// of 0 or less has no divisor: the timer is left alone and the speaker stays
// silent until the next real tone.
void set_tone(int16_t f);
void speaker_off();
void tone(int16_t f, int16_t n);

void beep();
void sweep();
void warble();

}  // namespace screen
