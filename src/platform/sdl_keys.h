// Owns the translation of SDL2 key events into the PC keyboard codes of
// console_input (pc_keys.h): a pure table lookup for key presses, and the
// code page 437 conversion of typed text.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/key_text.h"
#include "platform/pc_keys.h"

namespace platform::sdl_keys {

// The PC code of a key pressed with the given modifiers. Printable keys
// without Ctrl or the left Alt give None: their characters come from the
// text input events, which follow the keyboard layout.
pc_keys::PcKey map_key(SDL_Keycode key, uint16_t mod);

// The keypad keys by position: their keycode from the scancode alone, so
// the NumLock state decides their meaning here rather than the host layout.
SDL_Keycode keypad_keycode(SDL_Scancode scancode, SDL_Keycode key);

// Typed text to code page 437 (key_text.h).
using key_text::cp437_from_unicode;
using key_text::next_utf8;

}  // namespace platform::sdl_keys
