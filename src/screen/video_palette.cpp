// The sixteen vga colours: palette and DAC registers, the normal and the
// alternative (monochrome monitor) set, and the curtain that hides drawing.
#include "platform/platform.h"
#include "screen/video.h"

namespace screen {

// Palette register values for colours 0..15; colours 8..15 use DAC 56..63.
const int16_t palette_table[32] = {
    0, 1, 2, 3, 4, 5, 6, 7, 56, 57, 58, 59, 60, 61, 62, 63,  // normal
    0, 1, 2, 3, 4, 5, 6, 7, 56, 57, 58, 59, 60, 61, 62, 63,  // alternative
};

namespace {

// The DAC registers that differ from the mode's defaults.
struct DacColour {
    int16_t reg;
    int16_t normal[3];
    int16_t alternative[3];
};

constexpr DacColour dac_colours[] = {
    {3, {0, 25, 25}, {0, 15, 15}},   // empty squares, panel title
    {6, {40, 20, 5}, {30, 15, 2}},   // black pieces
    {57, {0, 35, 35}, {0, 25, 25}},  // colour 9: light squares, frame
    {61, {58, 40, 20}, {58, 40, 20}},
    {62, {58, 29, 7}, {45, 22, 2}},  // colour 14: black highlights
    {63, {60, 60, 60}, {60, 60, 60}},
};

}  // namespace

void set_palette_register(int16_t reg, int16_t value) {
    if (video.video_mode != vga) return;
    platform::set_palette_register(reg, value);
}

void set_dac_register(int16_t reg, int16_t red, int16_t green, int16_t blue) {
    if (video.video_mode != vga) return;
    platform::set_dac_register(reg, red, green, blue);
}

void blank_palette() {
    for (int16_t reg = 0; reg < 16; ++reg) set_palette_register(reg, 0);
}

void apply_palette() {
    if (video.video_mode != vga) return;
    for (int16_t reg = 0; reg < 16; ++reg) {
        set_palette_register(reg, palette_table[reg + video.alt_colours]);
    }
    for (const DacColour& colour : dac_colours) {
        const int16_t* rgb = video.alt_colours ? colour.alternative : colour.normal;
        set_dac_register(colour.reg, rgb[0], rgb[1], rgb[2]);
    }
}

void curtain(int16_t flag) {
    if (flag) {
        enter_graphics();
        if (video.video_mode == vga) blank_palette();
    } else if (video.video_mode == vga) {
        apply_palette();
    }
}

}  // namespace screen
