// Video modes: the BIOS mode switch, the graphics screen set-up, the teletype
// colour and the text-mode attribute painter.
#include "screen/video.h"

#include "console/text.h"
#include "platform/platform.h"
#include "rules/board.h"
#include "screen/board_draw.h"

namespace screen {

VideoState video;

uint32_t screen_offset(int16_t x, int16_t y) {
    if (video.video_mode == vga) return static_cast<uint32_t>(y * 80 + x);
    return static_cast<uint32_t>((y / 2) * 80 + (y % 2) * 8192 + x);
}

void set_sequencer_map_mask(uint8_t mask) {
    platform::port_out_word(0x3C4, static_cast<uint16_t>(mask << 8 | 2));
}

void set_plane_registers(uint8_t set_reset, uint8_t enable) {
    platform::port_out_word(0x3CE, static_cast<uint16_t>(set_reset << 8 | 0));
    platform::port_out_word(0x3CE, static_cast<uint16_t>(enable << 8 | 1));
}

void set_bios_mode(int16_t mode) {
    platform::set_video_mode(mode);
}

void enter_graphics() {
    // Step 1. The panel starts right of the board, within 52..64.
    int16_t column = static_cast<int16_t>(view.square_width * rules::variant.width + 4);
    if (column < 52) column = 52;
    if (column > 64) column = 64;
    console::text.panel_column = column;
    // Step 2.
    video.char_height = 8;
    video.text_rows = 25;
    if (video.video_mode == vga) {
        // Step 3. The planar screen, with the plane registers at rest.
        video.text_rows = 30;
        set_bios_mode(0x12);
        video.char_height = 16;
        set_sequencer_map_mask(0x0F);
        set_plane_registers(0, 0);
        set_text_colour(15);
        video.board_top = 18;
    } else {
        // Step 4. The interleaved two-colour screen.
        set_bios_mode(6);
        video.board_top = 2;
    }
    // Step 5. The font the banner writer draws from.
    video.glyph_table = platform::graphics_font();
}

void set_text_colour(int16_t colour) {
    if (video.video_mode == cga) return;
    platform::set_teletype_colour(static_cast<uint8_t>(colour));
    platform::read_palette_register(colour);  // leaves the colour in the register block
}

void paint_text_attributes(uint8_t attribute, int16_t row) {
    int first = 0;
    int cells = 2000;
    if (row == 0) {
        set_bios_mode(3);
    } else if (row >= 1 && row <= 25) {
        first = (row - 1) * 80;
        cells = 80;
    } else {
        return;
    }
    for (int cell = first; cell < first + cells; ++cell) {
        platform::vram_write(static_cast<uint32_t>(cell * 2 + 1), attribute);
    }
}

}  // namespace screen
