// SDL2 key presses and typed text to the PC keyboard codes of console_input.
#include "platform/sdl_keys.h"

#include "platform/key_text.h"

namespace platform::sdl_keys {

namespace {

constexpr DosKey character(uint8_t code) {
    return {KeyKind::Char, code};
}
constexpr DosKey extended(uint8_t scan) {
    return {KeyKind::Extended, scan};
}

struct KeyEntry {
    SDL_Keycode key;
    DosKey dos;
};

// Keys whose code does not depend on the modifiers.
constexpr KeyEntry FIXED_KEYS[] = {
    {SDLK_RETURN, character(13)},     {SDLK_KP_ENTER, character(13)},
    {SDLK_ESCAPE, character(27)},     {SDLK_BACKSPACE, character(8)},
    {SDLK_TAB, character(9)},         {SDLK_F1, extended(59)},
    {SDLK_F2, extended(60)},          {SDLK_F3, extended(61)},
    {SDLK_F4, extended(62)},          {SDLK_F5, extended(63)},
    {SDLK_F6, extended(64)},          {SDLK_F7, extended(65)},
    {SDLK_F8, extended(66)},          {SDLK_F9, extended(67)},
    {SDLK_F10, extended(68)},         {SDLK_F11, extended(133)},
    {SDLK_F12, extended(134)},        {SDLK_UP, extended(72)},
    {SDLK_LEFT, extended(75)},        {SDLK_RIGHT, extended(77)},
    {SDLK_DOWN, extended(80)},        {SDLK_HOME, extended(71)},
    {SDLK_END, extended(79)},         {SDLK_PAGEUP, extended(73)},
    {SDLK_PAGEDOWN, extended(81)},    {SDLK_INSERT, extended(82)},
    {SDLK_DELETE, extended(83)},      {SDLK_KP_PLUS, character('+')},
    {SDLK_KP_MINUS, character('-')},  {SDLK_KP_MULTIPLY, character('*')},
    {SDLK_KP_DIVIDE, character('/')},
};

// The keypad keys that NumLock switches: the character with NumLock on, the
// scan code of the cursor key on the same key cap with it off.
struct KeypadEntry {
    SDL_Keycode key;
    uint8_t digit;
    uint8_t scan;
};

constexpr KeypadEntry KEYPAD[] = {
    {SDLK_KP_0, '0', 82}, {SDLK_KP_1, '1', 79}, {SDLK_KP_2, '2', 80},      {SDLK_KP_3, '3', 81},
    {SDLK_KP_4, '4', 75}, {SDLK_KP_5, '5', 76}, {SDLK_KP_6, '6', 77},      {SDLK_KP_7, '7', 71},
    {SDLK_KP_8, '8', 72}, {SDLK_KP_9, '9', 73}, {SDLK_KP_PERIOD, '.', 83},
};

DosKey letter_with_modifiers(SDL_Keycode key, uint16_t mod) {
    const int index = static_cast<int>(key - SDLK_a);
    if (mod & KMOD_CTRL) {
        return character(static_cast<uint8_t>(index + 1));
    }
    // The left Alt only: on many layouts the right one is AltGr, which types
    // characters (AltGr+Q is '@' on a German keyboard) that must stay text.
    if (mod & KMOD_LALT) {
        return extended(key_text::letter_scan_code(static_cast<char>('a' + index)));
    }
    return {};
}

}  // namespace

DosKey map_key(SDL_Keycode key, uint16_t mod) {
    for (const KeyEntry& entry : FIXED_KEYS) {
        if (entry.key == key) {
            return entry.dos;
        }
    }
    for (const KeypadEntry& entry : KEYPAD) {
        if (entry.key == key) {
            return (mod & KMOD_NUM) ? character(entry.digit) : extended(entry.scan);
        }
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        return letter_with_modifiers(key, mod);
    }
    return {};
}

SDL_Keycode keypad_keycode(SDL_Scancode scancode, SDL_Keycode key) {
    if (scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) {
        return SDL_SCANCODE_TO_KEYCODE(scancode);
    }
    return key;
}

}  // namespace platform::sdl_keys
