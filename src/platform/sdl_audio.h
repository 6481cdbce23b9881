// Owns the window backend's speaker: an SDL2 audio stream that plays the
// emulated PC speaker's square wave.
#pragma once

#include <cstdint>

namespace platform::sdl_audio {

// Opens the default audio device (SDL's audio subsystem must be started).
// Returns false when there is none; the speaker is then silent. The wake
// event is posted to the window thread when the device, closed while
// silent, is wanted again.
bool open_speaker(uint32_t wake_event);
// Window thread, now and then: closes the device after a few seconds of
// silence, and opens it again when the speaker has sounded.
void tend_speaker();
void close_speaker();

// The gate of port 0x61 and the timer divisor (0 meaning 65536). Takes
// effect at the next audio buffer, a few milliseconds later.
void set_speaker(bool on, uint16_t divisor);

// One buffer of signed 16-bit mono samples for the current speaker state,
// continuing the wave's phase from the previous buffer. Exposed so the wave
// can be checked without a sound device.
void fill_samples(int16_t* samples, int count, int sample_rate);

// The speaker frequency in hertz for a timer divisor.
double speaker_hz(uint16_t divisor);

}  // namespace platform::sdl_audio
