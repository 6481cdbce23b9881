// The PC speaker as an SDL2 audio stream: a square wave at the timer's
// frequency while the gate is on.
#include "screen/platform/sdl_audio.h"

#include <SDL.h>

#include <atomic>

namespace platform::sdl_audio {

namespace {

constexpr double TIMER_HZ = 1193182.0;
constexpr int16_t AMPLITUDE = 2500;     // about 8 % of full scale: a quiet beeper
constexpr double HIGHEST_HZ = 20000.0;  // above this the wave is inaudible; play nothing

struct SpeakerState {
    std::atomic<bool> on{false};
    std::atomic<uint16_t> divisor{0};
    double phase = 0.0;  // 0..1 through one period; audio thread only
    SDL_AudioDeviceID device = 0;
    int sample_rate = 48000;
};

SpeakerState speaker;

void audio_callback(void*, Uint8* stream, int length) {
    fill_samples(reinterpret_cast<int16_t*>(stream), length / 2, speaker.sample_rate);
}

}  // namespace

double speaker_hz(uint16_t divisor) {
    return TIMER_HZ / (divisor == 0 ? 65536.0 : static_cast<double>(divisor));
}

void fill_samples(int16_t* samples, int count, int sample_rate) {
    const double hz = speaker_hz(speaker.divisor.load(std::memory_order_relaxed));
    if (!speaker.on.load(std::memory_order_relaxed) || hz > HIGHEST_HZ || 2 * hz > sample_rate) {
        for (int i = 0; i < count; ++i) {
            samples[i] = 0;
        }
        return;
    }
    const double step = hz / sample_rate;
    double phase = speaker.phase;
    for (int i = 0; i < count; ++i) {
        samples[i] = phase < 0.5 ? AMPLITUDE : static_cast<int16_t>(-AMPLITUDE);
        phase += step;
        if (phase >= 1.0) {
            phase -= 1.0;
        }
    }
    speaker.phase = phase;
}

void set_speaker(bool on, uint16_t divisor) {
    speaker.divisor.store(divisor, std::memory_order_relaxed);
    speaker.on.store(on, std::memory_order_relaxed);
}

bool open_speaker() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 256;  // about 5 ms, so a one-frame beep is heard
    want.callback = audio_callback;
    SDL_AudioSpec have{};
    speaker.device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (speaker.device == 0) {
        return false;
    }
    speaker.sample_rate = have.freq;
    SDL_PauseAudioDevice(speaker.device, 0);
    return true;
}

void close_speaker() {
    if (speaker.device != 0) {
        SDL_CloseAudioDevice(speaker.device);
        speaker.device = 0;
    }
    set_speaker(false, 0);
}

}  // namespace platform::sdl_audio
