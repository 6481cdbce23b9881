// The tile sets: the piece images or the title tiles of the current video
// mode and board size, packed into bit planes from the stored art.
#include "rules/board.h"
#include "screen/board_draw.h"
#include "screen/images.h"
#include "screen/video.h"

namespace screen {

BoardView view;
TileSet tiles;

namespace {

// Bit `plane` of the colour of one art character: a hex digit in vga,
// '#' (lit) or anything else (dark) in cga.
int pixel_bit(char ch, bool planar, int plane) {
    if (!planar) return ch == '#' ? 1 : 0;
    int colour = ch >= 'a' ? ch - 'a' + 10 : ch >= 'A' ? ch - 'A' + 10 : ch - '0';
    return (colour >> plane) & 1;
}

// Packs one image, starting at art pixel (left, top), into `bytes` bytes by
// `rows` rows per plane; returns the next free byte of the buffer.
uint8_t* pack_image(const char* const* art, bool planar, int left, int top, int bytes, int rows,
                    uint8_t* out) {
    int planes = planar ? 4 : 1;
    for (int plane = 0; plane < planes; ++plane) {
        for (int y = 0; y < rows; ++y) {
            const char* line = art[top + y] + left;
            for (int b = 0; b < bytes; ++b) {
                uint8_t value = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    value = static_cast<uint8_t>(value << 1 |
                                                 pixel_bit(line[b * 8 + bit], planar, plane));
                }
                *out++ = value;
            }
        }
    }
    return out;
}

void set_geometry(int16_t width, int16_t height, int16_t planes) {
    view.square_width = width;
    view.square_height = height;
    view.image_size = static_cast<int16_t>(planes * width * height);
}

void load_title_tiles(bool planar) {
    uint8_t* out = tiles.image_buffer;
    set_geometry(3, planar ? 18 : 10, planar ? 4 : 1);
    for (int k = 0; k < images::TITLE_TILES; ++k) {
        const char* const* tile = planar ? images::vga_title_tiles[k] : images::cga_title_tiles[k];
        out = pack_image(tile, planar, 0, 0, 3, view.square_height, out);
    }
}

// The large pieces, or the small ones cut from their centres: the margin
// and the outer band of the cursor go, the disc stays whole.
void load_pieces(bool planar) {
    const rules::Variant& v = rules::variant;
    bool small = planar ? (v.width > 9 || v.height > 9) : (v.width > 8 || v.height > 8);
    int left = small ? 4 : 0;
    int top = small ? (planar ? 4 : 2) : 0;
    if (planar) {
        set_geometry(small ? 5 : 6, small ? 40 : 48, 4);
    } else {
        set_geometry(small ? 6 : 7, small ? 19 : 23, 1);
    }
    uint8_t* out = tiles.image_buffer;
    for (int k = 0; k < images::PIECE_IMAGES; ++k) {
        const char* const* art = planar ? images::vga_pieces[k] : images::cga_pieces[k];
        out = pack_image(art, planar, left, top, view.square_width, view.square_height, out);
    }
}

}  // namespace

void load_tiles(int16_t title_set) {
    bool planar = video.video_mode == vga;
    if (title_set) {
        load_title_tiles(planar);
        return;
    }
    load_pieces(planar);
    if (planar) apply_palette();
}

}  // namespace screen
