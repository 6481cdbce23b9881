// Test helper: a platform backend on virtual time, with scripted mouse states
// and a record of the speaker. Shared by the platform tests and the emulated
// PC of the console, screen and play tests.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/platform.h"

namespace test_pc {

struct MouseStep {
    int x, y, buttons;
};

struct SpeakerEvent {
    bool on;
    uint16_t divisor;
};

// Time moves only while the program waits or polls, so runs are exact.
// A program that polls for more than a virtual minute is ended with status
// 99 instead of hanging the test.
struct VirtualBackend : platform::Backend {
    int64_t time_us = 0;
    int64_t idle_polls = 0;
    int64_t mouse_polls = 0;
    int64_t relax_us = 50;              // virtual time one busy-wait step costs
    std::deque<MouseStep> mouse_steps;  // one applied per mouse read
    std::vector<SpeakerEvent> speaker;

    int64_t now_us() override { return time_us; }
    void idle_poll() override {
        time_us += 1000;
        ++idle_polls;
        guard();
    }
    void relax() override {
        time_us += relax_us;
        guard();
    }
    void mouse_polled() override {
        ++mouse_polls;
        if (!mouse_steps.empty()) {
            const MouseStep step = mouse_steps.front();
            mouse_steps.pop_front();
            platform::set_mouse_state(step.x, step.y, step.buttons);
        }
    }
    void speaker_changed(bool on, uint16_t divisor) override { speaker.push_back({on, divisor}); }
    void guard() {
        if (time_us > 60'000'000) platform::request_exit(99);
    }
};

}  // namespace test_pc
