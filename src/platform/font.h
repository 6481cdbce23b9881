// The code page 437 glyph tables, generated at build time by tools/make_font.py
// from Debian's console fonts, and the code page's Unicode meanings.
#pragma once

#include <cstdint>

namespace platform::font {

// 16 bytes per character, bit 7 the leftmost pixel.
extern const uint8_t glyphs_8x16[256 * 16];
// 8 bytes per character, the glyphs of mode 6.
extern const uint8_t glyphs_8x8[256 * 8];
// What each code means in Unicode (0x00 is blank, 0x01..0x1F and 0x7F the PC's
// symbols), for the text dump.
extern const uint16_t cp437_unicode[256];

}  // namespace platform::font
