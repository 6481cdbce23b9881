// Video modes, palettes, the plane registers and the two raw drawing
// operations (byte-aligned blit and fill) every picture is built from.
// Owns the video state: the current mode, the text geometry of the graphics
// screen, the board's top row, the colour set and the banner font pointer.
#pragma once

#include <cstdint>

namespace screen {

enum VideoMode : int16_t { cga = 0, ega = 1, vga = 2 };

struct VideoState {
    int16_t video_mode = vga;
    int16_t text_rows = 25;
    int16_t char_height = 8;
    int16_t board_top = 18;
    int16_t alt_colours = 0;               // 0 normal, 16 alternative colours
    const uint8_t* glyph_table = nullptr;  // 16 bytes per character
};

extern VideoState video;
extern const int16_t palette_table[32];

void set_bios_mode(int16_t mode);
void enter_graphics();
void set_text_colour(int16_t colour);
void set_palette_register(int16_t reg, int16_t value);
void set_dac_register(int16_t reg, int16_t red, int16_t green, int16_t blue);
void blank_palette();
void apply_palette();
void curtain(int16_t flag);
void blit_block(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* data);
void fill_block(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t pattern, uint16_t plane_mask);
void paint_text_attributes(uint8_t attribute, int16_t row);

// Byte offset of byte column x, pixel row y in the current graphics mode's
// memory (rows of 80 bytes; cga and ega interleave even and odd rows).
uint32_t screen_offset(int16_t x, int16_t y);
// The plane registers: sequencer map mask, graphics controller set/reset and
// enable set/reset. Drawing code leaves them at 0x0F, 0, 0.
void set_sequencer_map_mask(uint8_t mask);
void set_plane_registers(uint8_t set_reset, uint8_t enable);

// The mode-change dialogue of the "*" command.
void change_video_mode_dialogue();

}  // namespace screen
