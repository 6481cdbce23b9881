// The shadowed banner text: glyphs drawn plane by plane on a coloured cell
// in vga, plain teletype text on the two-colour screen.
#include "console/text.h"
#include "platform/platform.h"
#include "screen/board_draw.h"
#include "screen/video.h"

namespace screen {

namespace {

// The byte plane p receives for glyph row j: glyph pixels are colour 15,
// the cell colour b elsewhere, and with a shadow the strokes repeat in black
// one pixel right and one row down, never in the cell's leftmost column.
uint8_t glyph_plane_byte(const uint8_t* glyph, int j, int plane, int background, bool shadow) {
    uint8_t g = glyph[j];
    if (!((background >> plane) & 1)) return g;
    if (!shadow) return 0xFF;
    uint8_t above = glyph[j > 0 ? j - 1 : 0];
    return static_cast<uint8_t>(~(above >> 1) | g | 0x80);
}

}  // namespace

void draw_glyph(int16_t x, int16_t y, uint8_t ch, int16_t colour) {
    // Off-screen cells are skipped rather than wrapped into the next row.
    if (!video.glyph_table || x < 0 || x > 79 || y < 0 || y > 480 - 16) return;
    const uint8_t* glyph = video.glyph_table + ch * 16;
    int background = colour & 15;
    bool shadow = (colour & 16) != 0;
    for (int plane = 0; plane < 4; ++plane) {
        set_sequencer_map_mask(static_cast<uint8_t>(1 << plane));
        for (int j = 0; j < 16; ++j) {
            platform::vram_write(screen_offset(x, static_cast<int16_t>(y + j)),
                                 glyph_plane_byte(glyph, j, plane, background, shadow));
        }
    }
    set_sequencer_map_mask(0x0F);
}

void gfx_put_char(uint8_t ch) {
    console::TextPosition& t = console::text;
    // Step 1. Line feed and carriage return only move the position.
    if (ch == 10) {
        ++t.text_row;
        return;
    }
    if (ch == 13) {
        t.text_column = 0;
        return;
    }
    if (video.video_mode == vga) {
        // Step 2. One cell right of teletype text placed by the same set_cursor.
        draw_glyph(t.text_column, static_cast<int16_t>((t.text_row - 1) * 16), ch,
                   view.banner_colour);
    } else {
        // Step 3. Ordinary teletype text in the 8x8 font.
        if (t.text_row > 25) t.text_row = 25;
        console::set_cursor(t.text_column, t.text_row);
        console::put_char(ch);
    }
    // Step 4.
    if (++t.text_column > 79) {
        t.text_column = 0;
        ++t.text_row;
    }
}

void gfx_put_string(const char* s) {
    while (*s) gfx_put_char(static_cast<uint8_t>(*s++));
}

}  // namespace screen
