// Owns the conversion of typed text into the PC's character set: the code
// page 437 byte of a Unicode character and the UTF-8 decoding that feeds it.
#pragma once

#include <cstdint>

namespace platform::key_text {

// The code page 437 byte of a Unicode character, or 0 when the character has
// none that can be typed (controls, and Latin-1 letters the PC set lacks).
uint8_t cp437_from_unicode(uint32_t code_point);

// Decodes one UTF-8 character at text and advances it; returns the code
// point, or 0xFFFD for a malformed sequence. Stops at the terminating NUL.
uint32_t next_utf8(const char*& text);

// The PC scan code of a letter key (either case), as Alt+letter gives it;
// 0 for anything else.
uint8_t letter_scan_code(char letter);

}  // namespace platform::key_text
