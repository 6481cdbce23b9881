// Owns the translation of SDL2 key events into the PC keyboard codes of
// console_input: a pure table lookup for key presses, and the code page 437
// conversion of typed text.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl_keys {

enum class KeyKind : uint8_t { None, Char, Extended };

// A key press as the program sees it: nothing (the key is left to the text
// input event or has no PC meaning), a character code, or an extended key's
// scan code.
struct DosKey {
    KeyKind kind = KeyKind::None;
    uint8_t code = 0;
};

// The PC code of a key pressed with the given modifiers. Printable keys
// without Ctrl or the left Alt give None: their characters come from the
// text input events, which follow the keyboard layout.
DosKey map_key(SDL_Keycode key, uint16_t mod);

// The keypad keys by position: their keycode from the scancode alone, so
// the NumLock state decides their meaning here rather than the host layout.
SDL_Keycode keypad_keycode(SDL_Scancode scancode, SDL_Keycode key);

// The code page 437 byte of a Unicode character, or 0 when the character has
// none that can be typed (controls, and Latin-1 letters the PC set lacks).
uint8_t cp437_from_unicode(uint32_t code_point);

// Decodes one UTF-8 character at text and advances it; returns the code
// point, or 0xFFFD for a malformed sequence. Stops at the terminating NUL.
uint32_t next_utf8(const char*& text);

}  // namespace platform::sdl_keys
