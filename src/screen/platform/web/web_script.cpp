// The key script of a ?script= page, played on the real clock.
#include "screen/platform/web/web_script.h"

#include <cstdio>
#include <utility>

#include "screen/platform/backend.h"
#include "screen/platform/web/web_host.h"
#include "screen/platform/web/web_page.h"

namespace platform::web {

namespace {

bool is_output(const headless::Item& item) {
    return item.op == headless::Op::screenshot || item.op == headless::Op::text_dump;
}

// An output with a file goes to the file, as headless; without one, to the
// page. A failure is reported on the console and the script goes on.
void write_output(const headless::Item& item) {
    present_now();
    std::string error;
    bool ok = true;
    if (item.op == headless::Op::text_dump) {
        if (item.path.empty()) {
            web_page::show_text_dump(text_dump());
        } else {
            ok = write_text_dump(item.path, error);
        }
    } else if (item.path.empty()) {
        web_page::show_screenshot();
    } else {
        ok = write_screenshot(item.path, error);
    }
    if (!ok) std::fprintf(stderr, "tavro: %s\n", error.c_str());
}

}  // namespace

ScriptPlayer::ScriptPlayer(headless::Script script) : script_(std::move(script)) {}

void ScriptPlayer::keyboard_poll(int64_t now) { step(false, now); }

void ScriptPlayer::mouse_read(int64_t now) { step(true, now); }

void ScriptPlayer::busy_wait(int64_t now) {
    if (!key_handed_) carry_out_outputs(now);
}

void ScriptPlayer::advance() {
    ++next_;
    waiting_ = false;
}

bool ScriptPlayer::wait_done(const headless::Item& item, int64_t now) {
    if (!waiting_) {
        waiting_ = true;
        wait_end_ = now + headless::ticks_to_us(item.ticks);
    }
    return now >= wait_end_;
}

// Inside a busy wait: a wait that has run out, and the outputs behind it.
void ScriptPlayer::carry_out_outputs(int64_t now) {
    bool after_wait = false;
    while (!finished()) {
        const headless::Item& item = script_.items[next_];
        if (item.op == headless::Op::wait) {
            if (!wait_done(item, now)) return;
            after_wait = true;
        } else if (is_output(item) && after_wait) {
            write_output(item);
        } else {
            return;
        }
        advance();
    }
}

void ScriptPlayer::step(bool mouse_read, int64_t now) {
    using headless::Op;
    if (mouse_read) {
        if (key_handed_) return;  // the program has not yet taken the key in
    } else {
        key_handed_ = false;
    }
    while (!finished()) {
        const headless::Item& item = script_.items[next_];
        if (is_output(item)) {
            write_output(item);
            advance();
            continue;
        }
        if (item.op == Op::wait) {
            if (!wait_done(item, now)) return;
            advance();
            continue;
        }
        if (item.op == Op::key) {
            if (mouse_read) return;
            if (item.extended) {
                push_extended_key(item.code);
            } else {
                push_key(item.code);
            }
            key_handed_ = true;
            advance();
            return;
        }
        if (!mouse_read) return;
        if (item.op == Op::mouse) {
            mouse_x_ = item.x;
            mouse_y_ = item.y;
        } else if (item.op == Op::press) {
            buttons_ |= item.button;
        } else {
            buttons_ &= ~item.button;
        }
        set_mouse_state(mouse_x_, mouse_y_, buttons_);
        advance();
        return;
    }
}

}  // namespace platform::web
