// The picture of the emulated screen: text cells, the two-colour screen or the
// four planes through palette and DAC, with the text cursor and the pointer.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/font.h"
#include "platform/machine.h"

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
        for (int i = 0; i < 16; ++i) s.colours[i] = dac_to_rgb(m.vga.dac[m.vga.palette[i] & 63]);
    } else {
        std::memcpy(s.b800, m.b800, sizeof s.b800);
    }
    s.cursor_column = m.cursor_column;
    s.cursor_row = m.cursor_row;
    s.pointer_visible = m.mouse_present && m.pointer_level > 0;
    s.mouse_x = m.mouse_x;
    s.mouse_y = m.mouse_y;
}

// One text row of cells (16 pixel rows).
void render_text_row(const Snapshot& s, Frame& f, int row) {
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = text_colour(i);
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

const uint8_t* mode6_line(const Snapshot& s, int y) {
    return &s.b800[(y / 2) * TEXT_COLUMNS + (y % 2) * BANK_OFFSET];
}

void render_mode6_row(const Snapshot& s, Frame& f, int y) {
    const uint8_t* line = mode6_line(s, y);
    for (int x = 0; x < 640; ++x)
        f.pixels[y * 640 + x] = (line[x / 8] << (x % 8) & 0x80) ? 0xFFFFFFFFu : 0xFF000000u;
}

void render_planar_row(const Snapshot& s, Frame& f, int y) {
    for (uint32_t offset = static_cast<uint32_t>(y) * TEXT_COLUMNS;
         offset < static_cast<uint32_t>(y + 1) * TEXT_COLUMNS; ++offset) {
        uint8_t p0 = s.planes[0][offset], p1 = s.planes[1][offset];
        uint8_t p2 = s.planes[2][offset], p3 = s.planes[3][offset];
        uint32_t* out = &f.pixels[offset * 8];
        for (int b = 7; b >= 0; --b) {
            int colour =
                (p0 >> b & 1) | (p1 >> b & 1) << 1 | (p2 >> b & 1) << 2 | (p3 >> b & 1) << 3;
            *out++ = s.colours[colour];
        }
    }
}

void frame_size(int mode, Frame& f) {
    f.width = 640;
    f.height = mode == 3 ? 400 : mode == 6 ? 200 : 480;
}

// Pixel rows of the frame (text rows of cells in mode 3).
int row_count(int mode) {
    return mode == 3 ? 25 : mode == 6 ? 200 : 480;
}
int row_height(int mode) {
    return mode == 3 ? 16 : 1;
}

void render_row(const Snapshot& s, Frame& f, int row) {
    if (s.mode == 3) {
        render_text_row(s, f, row);
    } else if (s.mode == 6) {
        render_mode6_row(s, f, row);
    } else {
        render_planar_row(s, f, row);
    }
}

// The first and last byte (character cell in mode 3) in which a row of the
// two snapshots differ; false when it is the same.
bool row_difference(const Snapshot& a, const Snapshot& b, int row, int& first, int& last) {
    auto scan = [&](const uint8_t* x, const uint8_t* y, int count, int unit) {
        if (std::memcmp(x, y, static_cast<size_t>(count)) == 0) return;
        int i = 0;
        while (x[i] == y[i]) ++i;
        int j = count - 1;
        while (x[j] == y[j]) --j;
        first = std::min(first, i / unit);
        last = std::max(last, j / unit);
    };
    first = TEXT_COLUMNS;
    last = -1;
    if (a.mode == 3) {
        scan(&a.b800[row * 160], &b.b800[row * 160], 160, 2);
    } else if (a.mode == 6) {
        scan(mode6_line(a, row), mode6_line(b, row), TEXT_COLUMNS, 1);
    } else {
        for (int p = 0; p < 4; ++p) {
            scan(&a.planes[p][row * TEXT_COLUMNS], &b.planes[p][row * TEXT_COLUMNS], TEXT_COLUMNS,
                 1);
        }
    }
    return last >= 0;
}

// The rows of the frame the pointer covers, and its columns.
FrameArea pointer_area(const Snapshot& s, const Frame& f) {
    const int step = f.height == 200 ? 2 : 1;
    const int top = s.mouse_y * f.height / mouse_height_of(s.mode);
    return {s.mouse_x, top, 10, (ARROW_ROWS + step - 1) / step};
}
// The pointer's tip at the mouse position; the mouse's y range (200 rows in
// modes 3 and 6, 480 in 0x12) is stretched onto the frame's rows, and in mode
// 6 every second arrow row is dropped so the shape keeps its look when the
// window doubles the rows.
void draw_pointer(const Snapshot& s, Frame& f) {
    const FrameArea area = pointer_area(s, f);
    const int step = f.height == 200 ? 2 : 1;
    for (int i = 0; i * step < ARROW_ROWS; ++i) {
        int y = area.y + i;
        if (y >= f.height) break;
        const char* row = ARROW[i * step];
        for (int j = 0; row[j]; ++j) {
            int x = s.mouse_x + j;
            if (x >= f.width || row[j] == ' ') continue;
            f.pixels[y * f.width + x] = row[j] == 'W' ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
}

void render_all(const Snapshot& s, Frame& frame) {
    frame_size(s.mode, frame);
    for (int row = 0; row < row_count(s.mode); ++row) render_row(s, frame, row);
    if (s.pointer_visible) draw_pointer(s, frame);
}

bool same_pointer(const Snapshot& a, const Snapshot& b) {
    return a.pointer_visible == b.pointer_visible &&
           (!a.pointer_visible || (a.mouse_x == b.mouse_x && a.mouse_y == b.mouse_y));
}

// The frame rows the pointer covers marked for redrawing, and the area grown
// over it.
void mark_pointer(const Snapshot& s, const Frame& f, bool* dirty, FrameArea& area,
                  FrameAreas& bands) {
    if (!s.pointer_visible) return;
    FrameArea p = pointer_area(s, f);
    p.width = std::min(p.width, f.width - p.x);
    p.height = std::min(p.height, f.height - p.y);
    const int unit = row_height(s.mode);
    for (int y = p.y; y < p.y + p.height; ++y) dirty[y / unit] = true;
    area = unite(area, p);
    bands.add(p);
}

}  // namespace

FrameArea unite(const FrameArea& a, const FrameArea& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width),
              y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void FrameAreas::add(const FrameArea& area) {
    if (area.width <= 0 || area.height <= 0) return;
    if (count > 0) {
        FrameArea& last = parts[count - 1];
        const bool touching = area.y <= last.y + last.height && last.y <= area.y + area.height;
        if (touching || count == MOST) {
            last = unite(last, area);
            return;
        }
    }
    parts[count++] = area;
}

void render(Frame& frame) {
    // The snapshot is large; keep it off the (possibly small) thread stack.
    thread_local std::unique_ptr<Snapshot> snapshot(new Snapshot);
    take_snapshot(*snapshot);
    render_all(*snapshot, frame);
}

struct RenderCache {
    std::unique_ptr<Snapshot> now{new Snapshot};
    std::unique_ptr<Snapshot> last{new Snapshot};
    bool valid = false;  // last holds the screen the frame shows
};

void RenderCacheDeleter::operator()(RenderCache* cache) const {
    delete cache;
}

RenderCachePtr make_render_cache() {
    return RenderCachePtr(new RenderCache);
}

// Only the rows that changed are drawn again; a new mode or new colours
// redraw everything.
FrameArea render_changes(Frame& frame, RenderCache& cache, FrameAreas* parts) {
    FrameAreas unused;
    FrameAreas& bands = parts ? *parts : unused;
    bands.count = 0;
    const Snapshot& last = *cache.last;
    Snapshot& s = *cache.now;
    take_snapshot(s);
    const bool full =
        !cache.valid || s.mode != last.mode ||
        (s.mode == 0x12 && std::memcmp(s.colours, last.colours, sizeof s.colours) != 0);
    FrameArea area;
    if (full) {
        render_all(s, frame);
        area = {0, 0, frame.width, frame.height};
        bands.add(area);
    } else {
        bool dirty[480] = {};
        const int unit = row_height(s.mode);
        for (int row = 0; row < row_count(s.mode); ++row) {
            int first = 0, last_column = 0;
            if (!row_difference(s, last, row, first, last_column)) continue;
            dirty[row] = true;
            // A byte (a character cell in mode 3) is 8 pixels wide.
            const FrameArea changed{first * 8, row * unit, (last_column - first + 1) * 8, unit};
            area = unite(area, changed);
            bands.add(changed);
        }
        if (s.mode == 3 &&
            (s.cursor_column != last.cursor_column || s.cursor_row != last.cursor_row)) {
            for (const Snapshot* c : {static_cast<const Snapshot*>(&s), &last}) {
                if (c->cursor_row < 0 || c->cursor_row >= 25 || c->cursor_column < 0 ||
                    c->cursor_column >= TEXT_COLUMNS)
                    continue;
                dirty[c->cursor_row] = true;
                const FrameArea cell{c->cursor_column * 8, c->cursor_row * 16, 8, 16};
                area = unite(area, cell);
                bands.add(cell);
            }
        }
        if (!same_pointer(s, last)) {
            mark_pointer(s, frame, dirty, area, bands);
            mark_pointer(last, frame, dirty, area, bands);
        }
        bool any = false;
        for (int row = 0; row < row_count(s.mode); ++row) {
            if (!dirty[row]) continue;
            render_row(s, frame, row);
            any = true;
        }
        if (any && s.pointer_visible) draw_pointer(s, frame);
    }
    std::swap(cache.now, cache.last);
    cache.valid = true;
    return area;
}

uint64_t screen_generation() {
    return machine_generation.load(std::memory_order_relaxed);
}

}  // namespace platform
