// The page's key and mouse events, exported to its JavaScript.
#include "platform/web/web_input.h"

#include <emscripten.h>

#include <algorithm>
#include <limits>

#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "platform/picture_fit.h"
#include "platform/web/web_host.h"
#include "platform/web_keys.h"

namespace platform::web_input {

namespace {

constexpr int64_t MOUSE_HOLD_US = 100000;
constexpr int PENDING_CAPACITY = 16;
constexpr int KEY_TEXT_SIZE = 32;

struct MouseState {
    int x = 320, y = 100, buttons = 0;
};

// The mouse events not yet handed on, and the last button change.
struct MouseQueue {
    MouseState pending[PENDING_CAPACITY];
    int count = 0;
    int buttons = 0;
    bool unseen_change = false;
    uint64_t change_reads = 0;
    int64_t change_us = 0;
};

MouseQueue g_mouse;

// The key event's two strings, written by the page before it calls
// tavro_web_key (a fixed buffer: the program's stack is not the page's to
// use while the program is unwound).
char g_key_text[2][KEY_TEXT_SIZE];

bool change_seen(web::WebHost& host) {
    MouseQueue& q = g_mouse;
    if (q.unseen_change &&
        (host.mouse_reads() >= q.change_reads + 2 || host.clock() - q.change_us >= MOUSE_HOLD_US)) {
        q.unseen_change = false;
    }
    return !q.unseen_change;
}

void hand_on(web::WebHost& host, const MouseState& state) {
    MouseQueue& q = g_mouse;
    if (state.buttons != q.buttons) {
        q.buttons = state.buttons;
        q.unseen_change = true;
        q.change_reads = host.mouse_reads();
        q.change_us = host.clock();
    }
    set_mouse_state(state.x, state.y, state.buttons);
}

}  // namespace

void flush_mouse(web::WebHost& host) {
    MouseQueue& q = g_mouse;
    int taken = 0;
    while (taken < q.count) {
        const MouseState& state = q.pending[taken];
        if (state.buttons != q.buttons && !change_seen(host)) break;
        hand_on(host, state);
        ++taken;
    }
    std::copy(q.pending + taken, q.pending + q.count, q.pending);
    q.count -= taken;
}

int64_t held_change_due_us() {
    const MouseQueue& q = g_mouse;
    if (q.count == 0) return std::numeric_limits<int64_t>::max();
    return q.change_us + MOUSE_HOLD_US;
}

}  // namespace platform::web_input

using namespace platform;

extern "C" {

EMSCRIPTEN_KEEPALIVE char* tavro_web_key_text(int which) {
    return web_input::g_key_text[which & 1];
}

// A key press with the strings in the key text buffers: 1 when it is one of
// the program's keys (the page then keeps it from the browser).
EMSCRIPTEN_KEEPALIVE int tavro_web_key(int modifiers) {
    web_input::g_key_text[0][web_input::KEY_TEXT_SIZE - 1] = 0;
    web_input::g_key_text[1][web_input::KEY_TEXT_SIZE - 1] = 0;
    return pc_keys::push(
               web_keys::map_key(web_input::g_key_text[0], web_input::g_key_text[1], modifiers))
               ? 1
               : 0;
}

// The mouse at canvas pixel x, y (0..639, 0..479) with its buttons.
EMSCRIPTEN_KEEPALIVE void tavro_web_mouse(int x, int y, int buttons) {
    web::WebHost* host = web::current_host();
    if (!host) return;
    const int mode = video_mode();
    const int shown_height = mode == 0x12 ? 480 : 400;
    const picture_fit::View view = picture_fit::fit_view(640, 480, 640, shown_height);
    web_input::MouseState state;
    picture_fit::window_to_mode(x, y, view, 640, mouse_height_of(mode), state.x, state.y);
    state.buttons = buttons & 3;
    web_input::MouseQueue& q = web_input::g_mouse;
    web_input::MouseState* last = q.count > 0 ? &q.pending[q.count - 1] : nullptr;
    if (last && last->buttons == state.buttons) {
        *last = state;  // a move only: the newest position is enough
    } else if (q.count < web_input::PENDING_CAPACITY) {
        q.pending[q.count++] = state;
    }
    web_input::flush_mouse(*host);
}

}  // extern "C"
