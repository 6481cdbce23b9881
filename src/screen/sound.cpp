// The PC speaker: timer channel 2 tones, the speaker gate and the effects.
#include "screen/sound.h"

#include "engine/random.h"
#include "platform/platform.h"

namespace screen {

SoundState sound;

namespace {
constexpr uint16_t SPEAKER_PORT = 0x61;
constexpr uint16_t TIMER_COMMAND = 0x43;
constexpr uint16_t TIMER_CHANNEL_2 = 0x42;
constexpr uint8_t SPEAKER_GATE = 0x03;  // timer 2 gate and speaker data
constexpr uint8_t CHANNEL_2_SQUARE_WAVE = 0xB6;
// Not the timer's own 1193182: every tone sounds about 10 % below its number.
constexpr int32_t TONE_CONSTANT = 1331000;
}  // namespace

void speaker_on() {
    sound.saved_port = platform::port_in(SPEAKER_PORT);
    if (sound.sound_on && !sound.tone_silent) {
        platform::port_out(SPEAKER_PORT, sound.saved_port | SPEAKER_GATE);
    }
}

void set_tone(int16_t f) {
    if (f <= 0) {
        // No divisor exists; silence this tone instead, and close the gate
        // if a sound is already running.
        sound.tone_silent = 1;
        const uint8_t port = platform::port_in(SPEAKER_PORT);
        platform::port_out(SPEAKER_PORT, port & static_cast<uint8_t>(~SPEAKER_GATE));
        return;
    }
    sound.tone_silent = 0;
    // Only the low 16 bits take effect, as on the real timer (f below 21).
    const uint16_t divisor = static_cast<uint16_t>(TONE_CONSTANT / f);
    platform::port_out(TIMER_COMMAND, CHANNEL_2_SQUARE_WAVE);
    platform::port_out(TIMER_CHANNEL_2, static_cast<uint8_t>(divisor & 0xFF));
    platform::port_out(TIMER_CHANNEL_2, static_cast<uint8_t>(divisor >> 8));
}

void speaker_off() {
    platform::port_out(SPEAKER_PORT, sound.saved_port);
}

void tone(int16_t f, int16_t n) {
    set_tone(f);
    speaker_on();
    wait_frames(n);
    speaker_off();
}

void beep() {
    tone(2000, 1);
}

void sweep() {
    speaker_on();
    for (int16_t f = 100; f < 1200; f = static_cast<int16_t>(f + 50)) {
        set_tone(f);
        wait_retrace();
    }
    speaker_off();
}

void warble() {
    for (int i = 0; i < 5; ++i) {
        tone(static_cast<int16_t>(engine::random_draw() & 1023), 1);
    }
}

}  // namespace screen
