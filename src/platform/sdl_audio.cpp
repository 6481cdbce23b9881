// The PC speaker as an SDL2 audio stream: a square wave at the timer's
// frequency while the gate is on.
//
// An open audio device wakes its thread for every buffer, silent or not, so
// after a few seconds of silence the device is closed, and opened again by
// the window thread when the speaker next sounds. A tone that begins before
// the device is back is not lost: the samples it was owed are played late.
#include "platform/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace platform::sdl_audio {

namespace {

constexpr double TIMER_HZ = 1193182.0;
constexpr int16_t AMPLITUDE = 2500;       // about 8 % of full scale: a quiet beeper
constexpr double HIGHEST_HZ = 20000.0;    // above this the wave is inaudible; play nothing
constexpr int64_t CLOSE_AFTER_MS = 3000;  // silence before the device is closed

using Clock = std::chrono::steady_clock;

int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

struct SpeakerState {
    std::atomic<bool> on{false};
    std::atomic<uint16_t> divisor{0};
    std::atomic<int64_t> on_since_us{0};      // when the gate last went on
    std::atomic<int64_t> played_since_on{0};  // samples of the wave since then
    std::atomic<int64_t> owed{0};             // samples still to play after the gate went off
    std::atomic<int64_t> changed_ms{0};       // when the gate last changed
    std::atomic<bool> wanted{false};          // the speaker sounded with the device closed
    double phase = 0.0;                       // 0..1 through one period; audio thread only
    SDL_AudioDeviceID device = 0;             // window thread only
    std::atomic<int> sample_rate{48000};
    uint32_t wake_event = 0;  // tells the window thread to open the device
};

SpeakerState speaker;

int64_t now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

void audio_callback(void*, Uint8* stream, int length) {
    fill_samples(reinterpret_cast<int16_t*>(stream), length / 2, speaker.sample_rate.load());
}

bool open_device() {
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
    speaker.sample_rate.store(have.freq);
    SDL_PauseAudioDevice(speaker.device, 0);
    return true;
}

// While it lives, stderr goes nowhere.
struct QuietStderr {
    int saved = -1;
    QuietStderr() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

}  // namespace

double speaker_hz(uint16_t divisor) {
    return TIMER_HZ / (divisor == 0 ? 65536.0 : static_cast<double>(divisor));
}

void fill_samples(int16_t* samples, int count, int sample_rate) {
    const double hz = speaker_hz(speaker.divisor.load(std::memory_order_relaxed));
    int sounding = 0;
    if (speaker.on.load(std::memory_order_relaxed)) {
        sounding = count;
        speaker.played_since_on.fetch_add(count, std::memory_order_relaxed);
    } else if (const int64_t owed = speaker.owed.load(std::memory_order_relaxed); owed > 0) {
        sounding = static_cast<int>(std::min<int64_t>(owed, count));
        speaker.owed.fetch_sub(sounding, std::memory_order_relaxed);
    }
    if (hz > HIGHEST_HZ || 2 * hz > sample_rate) sounding = 0;
    const double step = hz / sample_rate;
    double phase = speaker.phase;
    for (int i = 0; i < sounding; ++i) {
        samples[i] = phase < 0.5 ? AMPLITUDE : static_cast<int16_t>(-AMPLITUDE);
        phase += step;
        if (phase >= 1.0) {
            phase -= 1.0;
        }
    }
    std::fill(samples + sounding, samples + count, int16_t{0});
    speaker.phase = phase;
}

void set_speaker(bool on, uint16_t divisor) {
    speaker.divisor.store(divisor, std::memory_order_relaxed);
    const bool was_on = speaker.on.exchange(on, std::memory_order_relaxed);
    if (on == was_on) return;
    speaker.changed_ms.store(now_ms(), std::memory_order_relaxed);
    if (on) {
        speaker.on_since_us.store(now_us(), std::memory_order_relaxed);
        speaker.played_since_on.store(0, std::memory_order_relaxed);
        speaker.owed.store(0, std::memory_order_relaxed);
        if (speaker.wake_event != 0 && !speaker.wanted.exchange(true)) {
            SDL_Event event{};
            event.type = speaker.wake_event;
            SDL_PushEvent(&event);
        }
    } else {
        const int64_t length_us = now_us() - speaker.on_since_us.load(std::memory_order_relaxed);
        const int64_t due = length_us * speaker.sample_rate.load() / 1000000;
        speaker.owed.store(std::max<int64_t>(0, due - speaker.played_since_on.load()),
                           std::memory_order_relaxed);
    }
}

bool open_speaker(uint32_t wake_event) {
    speaker.changed_ms.store(now_ms());
    if (!open_device()) return false;
    // Only a device found at start is ever opened again.
    speaker.wake_event = wake_event;
    return true;
}

void tend_speaker() {
    if (speaker.wake_event == 0) return;  // no sound device at start: stay silent
    if (speaker.device == 0) {
        if (!speaker.wanted.load()) return;
        speaker.wanted.store(false);
        // A device gone since (unplugged) is not asked for again; its
        // library's complaint is kept off the terminal.
        QuietStderr quiet;
        if (!open_device()) speaker.wake_event = 0;
        return;
    }
    speaker.wanted.store(false);
    const bool silent = !speaker.on.load() && speaker.owed.load() <= 0;
    if (silent && now_ms() - speaker.changed_ms.load() >= CLOSE_AFTER_MS) {
        SDL_CloseAudioDevice(speaker.device);
        speaker.device = 0;
    }
}

void close_speaker() {
    if (speaker.device != 0) {
        SDL_CloseAudioDevice(speaker.device);
        speaker.device = 0;
    }
    speaker.wake_event = 0;
    set_speaker(false, 0);
    speaker.owed.store(0);
}

}  // namespace platform::sdl_audio
