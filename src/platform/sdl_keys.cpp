// SDL2 key presses and typed text to the PC keyboard codes of console_input.
#include "platform/sdl_keys.h"

#include "platform/pc_keys.h"

namespace platform::sdl_keys {

namespace {

using pc_keys::Key;
using pc_keys::PcKey;

struct KeyEntry {
    SDL_Keycode sdl;
    Key key;
};

// Keys whose code does not depend on the modifiers.
constexpr KeyEntry FIXED_KEYS[] = {
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
    {SDLK_UP, Key::Up},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_INSERT, Key::Insert},
    {SDLK_DELETE, Key::Delete},
    {SDLK_KP_PLUS, Key::KeypadPlus},
    {SDLK_KP_MINUS, Key::KeypadMinus},
    {SDLK_KP_MULTIPLY, Key::KeypadMultiply},
    {SDLK_KP_DIVIDE, Key::KeypadDivide},
};

// The keypad keys that NumLock switches, by their position (pc_keys.h).
constexpr SDL_Keycode KEYPAD[] = {
    SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,      SDLK_KP_5,
    SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9, SDLK_KP_PERIOD,
};

PcKey letter_with_modifiers(SDL_Keycode key, uint16_t mod) {
    const char letter = static_cast<char>('a' + (key - SDLK_a));
    if (mod & KMOD_CTRL) return pc_keys::ctrl_letter(letter);
    // The left Alt only: on many layouts the right one is AltGr, which types
    // characters (AltGr+Q is '@' on a German keyboard) that must stay text.
    if (mod & KMOD_LALT) return pc_keys::alt_letter(letter);
    return {};
}

}  // namespace

PcKey map_key(SDL_Keycode key, uint16_t mod) {
    for (const KeyEntry& entry : FIXED_KEYS) {
        if (entry.sdl == key) return pc_keys::code_of(entry.key);
    }
    for (int i = 0; i <= pc_keys::KEYPAD_POINT; ++i) {
        if (KEYPAD[i] == key) return pc_keys::keypad_code(i, (mod & KMOD_NUM) != 0);
    }
    if (key >= SDLK_a && key <= SDLK_z) return letter_with_modifiers(key, mod);
    return {};
}

SDL_Keycode keypad_keycode(SDL_Scancode scancode, SDL_Keycode key) {
    if (scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) {
        return SDL_SCANCODE_TO_KEYCODE(scancode);
    }
    return key;
}

}  // namespace platform::sdl_keys
