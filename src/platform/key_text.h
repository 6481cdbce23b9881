// Owns the conversion of typed text into the PC's character set: which
// Unicode characters can be typed, as which code page 437 byte.
#pragma once

#include <cstdint>

#include "platform/charset.h"

namespace platform::key_text {

// The code page 437 byte of a Unicode character, or 0 when the character has
// none that can be typed (controls, and Latin-1 letters the PC set lacks).
uint8_t cp437_from_unicode(uint32_t code_point);

// Typed text arrives as UTF-8 and is decoded by the character-set unit.
using charset::next_utf8;

// The PC scan code of a letter key (either case), as Alt+letter gives it;
// 0 for anything else.
uint8_t letter_scan_code(char letter);

}  // namespace platform::key_text
