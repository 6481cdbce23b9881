// The picture of the emulated screen: text cells, the two-colour screen or the
// four planes through palette and DAC, with the text cursor and the pointer.
#include <cstring>
#include <memory>

#include "screen/platform/font.h"
#include "screen/platform/machine.h"

namespace platform {

namespace {

// What render needs, copied under the lock so drawing happens outside it.
struct Snapshot {
    int mode;
    uint8_t b800[B800_SIZE];
    uint8_t planes[4][PLANE_SIZE];
    uint32_t colours[16];  // the 16 colours through palette and DAC (mode 0x12)
    int cursor_column, cursor_row;
    bool pointer_visible;
    int mouse_x, mouse_y;
};

// The arrow pointer: 'B' black outline, 'W' white body.
constexpr int ARROW_ROWS = 17;
const char* const ARROW[ARROW_ROWS] = {
    "B         ", "BB        ", "BWB       ", "BWWB      ", "BWWWB     ", "BWWWWB    ",
    "BWWWWWB   ", "BWWWWWWB  ", "BWWWWWWWB ", "BWWWWWWWWB", "BWWWWWBBBB", "BWWBWWB   ",
    "BWB BWWB  ", "BB  BWWB  ", "B    BWWB ", "     BWWB ", "      BB  ",
};

// The 16 text-mode colours: the default palette through the default DAC.
uint32_t text_colour(int index) {
    uint8_t rgb[3];
    default_dac_colour(default_palette_register(index), rgb);
    return dac_to_rgb(rgb);
}

void take_snapshot(Snapshot& s) {
    std::lock_guard<std::mutex> lock(machine_mutex);
    const Machine& m = machine;
    s.mode = m.mode;
    if (m.mode == 0x12) {
        std::memcpy(s.planes, m.planes, sizeof s.planes);
        for (int i = 0; i < 16; ++i) s.colours[i] = dac_to_rgb(m.dac[m.palette[i] & 63]);
    } else {
        std::memcpy(s.b800, m.b800, sizeof s.b800);
    }
    s.cursor_column = m.cursor_column;
    s.cursor_row = m.cursor_row;
    s.pointer_visible = m.mouse_present && m.pointer_level > 0;
    s.mouse_x = m.mouse_x;
    s.mouse_y = m.mouse_y;
}

void render_text(const Snapshot& s, Frame& f) {
    f.width = 640;
    f.height = 400;
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = text_colour(i);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            uint8_t ch = s.b800[(row * TEXT_COLUMNS + column) * 2];
            uint8_t attribute = s.b800[(row * TEXT_COLUMNS + column) * 2 + 1];
            uint32_t fg = colours[attribute & 15];
            uint32_t bg = colours[(attribute >> 4) & 7];  // bit 7 (blink) is ignored
            bool cursor = column == s.cursor_column && row == s.cursor_row;
            const uint8_t* glyph = &font::glyphs_8x16[ch * 16];
            for (int i = 0; i < 16; ++i) {
                uint8_t bits = glyph[i];
                if (cursor && i >= 14) bits = 0xFF;  // the underline cursor
                uint32_t* out = &f.pixels[(row * 16 + i) * 640 + column * 8];
                for (int b = 0; b < 8; ++b) out[b] = (bits << b & 0x80) ? fg : bg;
            }
        }
    }
}

void render_mode6(const Snapshot& s, Frame& f) {
    f.width = 640;
    f.height = 200;
    for (int y = 0; y < 200; ++y) {
        const uint8_t* line = &s.b800[(y / 2) * TEXT_COLUMNS + (y % 2) * BANK_OFFSET];
        for (int x = 0; x < 640; ++x) f.pixels[y * 640 + x] = (line[x / 8] << (x % 8) & 0x80) ? 0xFFFFFFFFu : 0xFF000000u;
    }
}

void render_planar(const Snapshot& s, Frame& f) {
    f.width = 640;
    f.height = 480;
    for (uint32_t offset = 0; offset < PLANE_SIZE; ++offset) {
        uint8_t p0 = s.planes[0][offset], p1 = s.planes[1][offset];
        uint8_t p2 = s.planes[2][offset], p3 = s.planes[3][offset];
        uint32_t* out = &f.pixels[offset * 8];
        for (int b = 7; b >= 0; --b) {
            int colour = (p0 >> b & 1) | (p1 >> b & 1) << 1 | (p2 >> b & 1) << 2 | (p3 >> b & 1) << 3;
            *out++ = s.colours[colour];
        }
    }
}

// The pointer's tip at the mouse position; the mouse's y range (200 rows in
// modes 3 and 6, 480 in 0x12) is stretched onto the frame's rows, and in mode
// 6 every second arrow row is dropped so the shape keeps its look when the
// window doubles the rows.
void draw_pointer(const Snapshot& s, Frame& f) {
    int range = mouse_height_of(s.mode);
    int top = s.mouse_y * f.height / range;
    int step = f.height == 200 ? 2 : 1;
    for (int i = 0; i * step < ARROW_ROWS; ++i) {
        int y = top + i;
        if (y >= f.height) break;
        const char* row = ARROW[i * step];
        for (int j = 0; row[j]; ++j) {
            int x = s.mouse_x + j;
            if (x >= f.width || row[j] == ' ') continue;
            f.pixels[y * f.width + x] = row[j] == 'W' ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
}

}  // namespace

void render(Frame& frame) {
    // The snapshot is large; keep it off the (possibly small) thread stack.
    thread_local std::unique_ptr<Snapshot> snapshot(new Snapshot);
    Snapshot& s = *snapshot;
    take_snapshot(s);
    if (s.mode == 3) {
        render_text(s, frame);
    } else if (s.mode == 6) {
        render_mode6(s, frame);
    } else {
        render_planar(s, frame);
    }
    if (s.pointer_visible) draw_pointer(s, frame);
}

uint64_t screen_generation() { return machine_generation.load(std::memory_order_relaxed); }

}  // namespace platform
