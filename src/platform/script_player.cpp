// Plays a key script to the program: keys to the keyboard polls, mouse
// commands to the mouse reads, waits on the backend's clock.
#include "platform/script_player.h"

#include <utility>

#include "platform/backend.h"

namespace platform::headless {

namespace {

bool is_output(const Item& item) {
    return item.op == Op::screenshot || item.op == Op::text_dump;
}

}  // namespace

int64_t ticks_to_us(int64_t ticks) {
    return (ticks * 65536 * 1000000 + 1193181) / 1193182;
}

ScriptPlayer::ScriptPlayer(Script script, WriteOutput write_output)
    : script_(std::move(script)), write_output_(write_output) {}

void ScriptPlayer::advance(int64_t now) {
    ++next_;
    waiting_ = false;
    last_progress_ = now;
}

// Starts the wait at the head of the script when it has not started yet;
// true once it has run out.
bool ScriptPlayer::wait_done(const Item& item, int64_t now) {
    if (!waiting_) {
        waiting_ = true;
        wait_end_ = now + ticks_to_us(item.ticks);
    }
    return now >= wait_end_;
}

// Not while a key is still being taken in: the screen is then mid-change.
void ScriptPlayer::busy_wait(int64_t now) {
    if (!key_handed_) carry_out_outputs(now);
}

// Inside a busy wait: a wait that has run out, and the outputs right behind
// it, so a script can look at a screen the program shows only while it
// pauses (the memory report before the notice).
void ScriptPlayer::carry_out_outputs(int64_t now) {
    bool after_wait = false;
    while (!finished()) {
        const Item& item = script_.items[next_];
        if (item.op == Op::wait) {
            if (!wait_done(item, now)) return;
            after_wait = true;
        } else if (is_output(item) && after_wait) {
            write_output_(item);
        } else {
            return;
        }
        advance(now);
    }
}

void ScriptPlayer::apply_mouse(const Item& item) {
    if (item.op == Op::mouse) {
        mouse_x_ = item.x;
        mouse_y_ = item.y;
    } else if (item.op == Op::press) {
        buttons_ |= item.button;
    } else {
        buttons_ &= ~item.button;
    }
    set_mouse_state(mouse_x_, mouse_y_, buttons_);
}

Played ScriptPlayer::poll(bool mouse_read, int64_t now) {
    if (mouse_read) {
        if (key_handed_) return Played::key_pending;  // the program has not yet taken the key in
    } else {
        key_handed_ = false;
    }
    while (!finished()) {
        const Item& item = script_.items[next_];
        if (is_output(item)) {
            write_output_(item);
        } else if (item.op == Op::wait) {
            if (!wait_done(item, now)) return Played::nothing;
        } else if (item.op == Op::key) {
            if (mouse_read) return Played::nothing;
            if (item.extended) {
                push_extended_key(item.code);
            } else {
                push_key(item.code);
            }
            key_handed_ = true;
            handed_line_ = item.line;
            advance(now);
            return Played::key;
        } else {
            if (!mouse_read) return Played::nothing;
            apply_mouse(item);
            advance(now);
            return Played::mouse;
        }
        advance(now);
    }
    return Played::nothing;
}

}  // namespace platform::headless
