// SDL keyboard and mouse events to the emulated keyboard queue and mouse.
#include "platform/sdl_input.h"

#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "platform/sdl_keys.h"

namespace platform::sdl_input {

namespace {

// A held-back button change is handed on anyway after this long, in case the
// program is not reading the mouse at all.
constexpr uint32_t MOUSE_HOLD_MS = 100;

int mouse_buttons(uint32_t sdl_state) {
    return ((sdl_state & SDL_BUTTON_LMASK) ? 1 : 0) | ((sdl_state & SDL_BUTTON_RMASK) ? 2 : 0);
}

// Alt+Enter and F11 switch full screen; the program never sees them.
bool is_fullscreen_key(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_F11) return true;
    return (key.keysym.mod & KMOD_ALT) && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER);
}

void key_down(Input& input, const SDL_KeyboardEvent& key) {
    input.drop_text = false;
    if (is_fullscreen_key(key)) {
        if (!key.repeat) input.fullscreen_request = true;
        input.drop_text = true;
        return;
    }
    const SDL_Keycode code = sdl_keys::keypad_keycode(key.keysym.scancode, key.keysym.sym);
    if (!pc_keys::push(sdl_keys::map_key(code, key.keysym.mod))) return;
    input.drop_text = true;
    input.host->keys_arrived();
}

void text_typed(Input& input, const char* text) {
    if (input.drop_text) {
        input.drop_text = false;
        return;
    }
    bool any = false;
    while (const uint32_t code_point = sdl_keys::next_utf8(text)) {
        if (const uint8_t ch = sdl_keys::cp437_from_unicode(code_point)) {
            push_key(ch);
            any = true;
        }
    }
    if (any) input.host->keys_arrived();
}

void hand_on(Input& input, const Input::MouseState& state) {
    if (state.buttons != input.buttons) {
        input.buttons = state.buttons;
        input.unseen_change = true;
        input.change_reads = input.host->mouse_reads();
        input.change_ms = SDL_GetTicks();
    }
    set_mouse_state(state.x, state.y, state.buttons);
    input.host->mouse_changed();
}

// The program has seen the last button change once a mouse read has begun
// after the read that was under way when it was made.
bool change_seen(Input& input) {
    if (input.unseen_change && (input.host->mouse_reads() >= input.change_reads + 2 ||
                                SDL_GetTicks() - input.change_ms >= MOUSE_HOLD_MS)) {
        input.unseen_change = false;
    }
    return !input.unseen_change;
}

void mouse_moved(Input& input, int wx, int wy, int buttons, const picture_fit::View& view) {
    Input::MouseState state{0, 0, buttons};
    picture_fit::window_to_mode(wx, wy, view, 640, mouse_height_of(video_mode()), state.x, state.y);
    Input::MouseState* last =
        input.pending_count > 0 ? &input.pending[input.pending_count - 1] : nullptr;
    if (last && last->buttons == buttons) {
        *last = state;  // a move only: the newest position is enough
    } else if (input.pending_count < Input::PENDING_CAPACITY) {
        input.pending[input.pending_count++] = state;
    }
    flush_mouse(input);
}

}  // namespace

void handle_event(Input& input, const SDL_Event& event, const picture_fit::View& view) {
    switch (event.type) {
        case SDL_KEYDOWN:
            key_down(input, event.key);
            break;
        case SDL_KEYUP:
            input.drop_text = false;
            break;
        case SDL_TEXTINPUT:
            text_typed(input, event.text.text);
            break;
        case SDL_MOUSEMOTION:
            mouse_moved(input, event.motion.x, event.motion.y, mouse_buttons(input.sdl_buttons),
                        view);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // From the event itself: SDL's current state may already be past it.
            const uint32_t mask = SDL_BUTTON(event.button.button);
            input.sdl_buttons = event.type == SDL_MOUSEBUTTONDOWN ? input.sdl_buttons | mask
                                                                  : input.sdl_buttons & ~mask;
            mouse_moved(input, event.button.x, event.button.y, mouse_buttons(input.sdl_buttons),
                        view);
            break;
        }
        default:
            break;
    }
}

bool flush_mouse(Input& input) {
    int taken = 0;
    while (taken < input.pending_count) {
        const Input::MouseState& state = input.pending[taken];
        if (state.buttons != input.buttons && !change_seen(input)) {
            break;
        }
        hand_on(input, state);
        ++taken;
    }
    for (int i = taken; i < input.pending_count; ++i) {
        input.pending[i - taken] = input.pending[i];
    }
    input.pending_count -= taken;
    return input.pending_count > 0;
}

}  // namespace platform::sdl_input
