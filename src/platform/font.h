// The code page 437 glyph tables, generated at build time by tools/make_font.py
// from Debian's console fonts (the code page's Unicode meanings are charset.h's).
#pragma once

#include <cstdint>

namespace platform::font {

// 16 bytes per character, bit 7 the leftmost pixel.
extern const uint8_t glyphs_8x16[256 * 16];
// 8 bytes per character, the glyphs of mode 6.
extern const uint8_t glyphs_8x8[256 * 8];

}  // namespace platform::font
