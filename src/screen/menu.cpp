// The pointer-to-square conversion, the space-or-click wait and the
// pull-down menu.
#include "screen/menu.h"

#include "console/text.h"
#include "platform/platform.h"
#include "rules/board.h"
#include "screen/board_draw.h"
#include "screen/mouse.h"
#include "screen/notice.h"
#include "screen/video.h"

namespace screen {

const char main_menu[] =
    " Help Screen (F10)[D] Show Moves   (F1)[;] Computer Go  (F2)[g] Auto Play    (F3)[=]"
    " Undo Move     (u)[u] Replay Game   (r)[r] Output Game   (o)[o] Load Game..   (l)[l]"
    " Save Game..   (s)[s] Q U I T     (ESC)[q]";

namespace {

constexpr int16_t MAX_PADDED = 39;

// The character after the n-th "[" of items (n from 1), or 0.
int16_t item_key(const char* items, int16_t n) {
    for (const char* c = items; *c; ++c) {
        if (*c == '[' && --n == 0) return static_cast<uint8_t>(c[1]);
    }
    return 0;
}

void draw_menu_frame(int16_t width, int16_t count) {
    const int16_t h = static_cast<int16_t>((count + 2) * video.char_height);
    const int16_t across = static_cast<int16_t>(width + 2);
    fill_block(0, 0, 1, h, 0xC0, 1);
    fill_block(static_cast<int16_t>(width + 1), 0, 1, h, 0x03, 1);
    fill_block(0, 0, across, 1, 0xFF, 1);
    fill_block(0, h, across, 1, 0xFF, 1);
}

// The item row under the pointer (1..count), 0 outside the items.
int16_t menu_row_under_pointer(int16_t width, int16_t count) {
    int16_t d = static_cast<int16_t>(mouse.mouse_y / video.char_height);
    if (mouse.mouse_x > 8 * width || mouse.mouse_y > (count + 1) * video.char_height - 2) d = 0;
    return d;
}

void put_mark(int16_t row, char mark) {
    console::set_cursor(2, static_cast<int16_t>(row + 1));
    console::put_char(mark);
}

}  // namespace

int16_t pointer_square(int16_t x, int16_t y) {
    const int16_t left = static_cast<int16_t>(8 * view.board_left);
    if (x < left || y < video.board_top) return 0;
    int16_t c = static_cast<int16_t>((x - left) / (8 * view.square_width) + 1);
    int16_t r = static_cast<int16_t>((y - video.board_top) / view.square_height + 1);
    const rules::Variant& v = rules::variant;
    if (c < 1 || c > v.width || r < 1 || r > v.height) return 0;
    turn_if_inverted(c, r);
    return static_cast<int16_t>(r * rules::board.stride + c);
}

void wait_space_or_click() {
    wait_buttons_released();
    while (console::read_whole_key() != 32 && read_mouse() != 1) {
    }
}

void wait_key_or_button() {
    wait_buttons_released();
    while (console::read_whole_key() == 0 && read_mouse() == 0) {
    }
}

void put_padded(const char* text, char stop, int16_t length) {
    if (length > MAX_PADDED) length = MAX_PADDED;
    int16_t i = 0;
    for (; i < length && text[i] != '\0' && text[i] != stop; ++i)
        console::put_char(static_cast<uint8_t>(text[i]));
    for (; i < length; ++i) console::put_char(' ');
}

void draw_menu(int16_t width, int16_t count, const char* items) {
    // Step 1. The blank top line.
    console::set_cursor(2, 1);
    put_padded("", '[', width);
    // Step 2. One line per item; an item without "]" ends the drawing.
    const char* item = items;
    for (int16_t i = 1; i <= count; ++i) {
        console::set_cursor(2, static_cast<int16_t>(i + 1));
        console::put_char(' ');
        put_padded(item, '[', static_cast<int16_t>(width - 1));
        while (*item && *item != ']') ++item;
        if (*item == '\0') return;
        ++item;
    }
    // Step 3. The blank bottom line.
    console::set_cursor(2, static_cast<int16_t>(count + 2));
    put_padded("", '[', width);
    // Step 4.
    draw_menu_frame(width, count);
}

int16_t pull_down_menu(int16_t width, int16_t count, const char* items) {
    // Step 1.
    set_text_colour(10);
    int column = 0, row = 0;
    platform::get_cursor_position(column, row);
    hide_pointer();
    draw_menu(width, count, items);
    show_pointer();
    set_text_colour(15);
    int16_t s = 0;
    // Step 2. Follow the pointer while the right button alone is held.
    while (read_mouse() == 2) {
        const int16_t d = menu_row_under_pointer(width, count);
        if (d == s) {
            platform::relax();  // nothing to redraw: let the host breathe
            continue;
        }
        hide_pointer();
        if (s != 0) put_mark(s, ' ');
        s = d;
        if (s != 0) put_mark(s, '*');
        show_pointer();
    }
    // Step 3.
    hide_pointer();
    if (s != 0) console::keyboard.last_key = item_key(items, s);
    // Step 4. The whole box, frame included, back to background.
    console::set_cursor(static_cast<int16_t>(column + 1), static_cast<int16_t>(row + 1));
    fill_block(0, 0, static_cast<int16_t>(width + 2),
               static_cast<int16_t>((count + 2) * video.char_height + 1), 0, 0);
    return s;
}

}  // namespace screen
