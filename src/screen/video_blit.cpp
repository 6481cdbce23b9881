// The two raw drawing operations: a byte-aligned bitmap copy and a
// byte-aligned pattern fill, in the planar and the interleaved layout.
#include "platform/platform.h"
#include "screen/video.h"

namespace screen {

namespace {

// Copies h rows of w bytes to byte column x, pixel row y; returns the byte
// after the last one copied.
const uint8_t* copy_rows(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* data) {
    for (int16_t row = y; row < y + h; ++row) {
        uint32_t offset = screen_offset(x, row);
        for (int16_t i = 0; i < w; ++i) platform::vram_write(offset + i, *data++);
    }
    return data;
}

}  // namespace

void blit_block(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* data) {
    if (video.video_mode != vga) {
        copy_rows(x, y, w, h, data);
        return;
    }
    // The image is stored plane by plane, each plane row by row.
    set_plane_registers(0, 0);
    for (int plane = 0; plane < 4; ++plane) {
        set_sequencer_map_mask(static_cast<uint8_t>(1 << plane));
        data = copy_rows(x, y, w, h, data);
    }
    set_sequencer_map_mask(0x0F);
}

void fill_block(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t pattern, uint16_t plane_mask) {
    bool planar = video.video_mode == vga;
    if (planar) {
        // Planes named in the mask receive 0, the others the pattern.
        set_sequencer_map_mask(0x0F);
        set_plane_registers(static_cast<uint8_t>(plane_mask >> 8),
                            static_cast<uint8_t>(plane_mask & 0xFF));
    }
    for (int16_t row = y; row < y + h; ++row) {
        uint32_t offset = screen_offset(x, row);
        for (int16_t i = 0; i < w; ++i) platform::vram_write(offset + i, pattern);
    }
    if (planar) set_plane_registers(0, 0);
}

}  // namespace screen
