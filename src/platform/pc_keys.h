// Owns the PC keyboard codes both key tables (the window's SDL keys and the
// web page's browser keys) hand to console_input: the codes of the keys that
// type no text of their own, the keypad's two meanings, and the CTRL and Alt
// letter combinations.
#pragma once

#include <cstdint>

namespace platform::pc_keys {

enum class KeyKind : uint8_t { None, Char, Extended };

// A key press as the program sees it: nothing (the key has no PC meaning or
// is left to the typed text), a character code, or an extended key's scan
// code.
struct PcKey {
    KeyKind kind = KeyKind::None;
    uint8_t code = 0;
};

constexpr PcKey character(uint8_t code) {
    return {KeyKind::Char, code};
}
constexpr PcKey extended(uint8_t scan) {
    return {KeyKind::Extended, scan};
}

// The keys whose code depends on neither the modifiers nor NumLock.
enum class Key : uint8_t {
    Enter,
    Escape,
    Backspace,
    Tab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Left,
    Right,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    KeypadPlus,
    KeypadMinus,
    KeypadMultiply,
    KeypadDivide,
};

PcKey code_of(Key key);

// The keypad keys NumLock switches, by position: 0 to 9 are the digit keys,
// KEYPAD_POINT the point.
constexpr int KEYPAD_POINT = 10;

// The character a keypad key types with NumLock on ('0'..'9', '.').
uint8_t keypad_character(int keypad);

// A keypad key's code: its character with NumLock on, the scan code of the
// cursor key on the same key cap with it off.
PcKey keypad_code(int keypad, bool num_lock);

// CTRL with a letter ('a'..'z'): its control character, 1 to 26.
PcKey ctrl_letter(char letter);

// Alt with a letter ('a'..'z'): the letter key's scan code.
PcKey alt_letter(char letter);

// Puts a key press in the keyboard queue; false, and nothing queued, for
// KeyKind::None.
bool push(PcKey key);

}  // namespace platform::pc_keys
