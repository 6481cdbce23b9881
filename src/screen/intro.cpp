// The intro screen: banner, text, prompt, the variant line and the keys
// that change the variant, framed by a border that keeps changing.
#include "screen/intro.h"

#include "console/keys.h"
#include "console/text.h"
#include "engine/random.h"
#include "platform/platform.h"
#include "rules/board.h"
#include "screen/board_draw.h"
#include "screen/help.h"
#include "screen/mouse.h"
#include "screen/notice.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace screen {

namespace {

constexpr const char* INTRO_BANNER = "   +    T A V R O    +   ";
constexpr const char* INTRO_NOTICE =
    "        English draughts: one player, two players, or none at all.\n\n";
constexpr const char* INTRO_TEXT =
    "         TAVRO DRAUGHTS is a strong draughts program with many variations.\n"
    "       F1 chooses the corner shape, F3/F4 and F5/F6 the board's width and\n"
    "       height, '+' and '-' give more or fewer men per side, and F2 chooses\n"
    "       Kamikazi (suicide: whoever cannot move wins) or King-Race (the\n"
    "       first side to get a king wins).  F10, now or during play, gives\n"
    "       help and the rules of the game.\n"
    "         Move the cursor with the keypad keys around '5' and hit RETURN\n"
    "       to select a piece, then choose its direction with the keypad.\n"
    "       The mouse may be used too: click on a piece, then on the square\n"
    "       it is to go to.\n";
constexpr const char* INTRO_PROMPT = "Hit SPACE or click left mouse button to play, ESC to Exit.";
constexpr const char* MAKER_LINE = "Tavro draughts: written for the PC, after the old ways.";
constexpr const char* RULE_LABELS[3] = {"Normal  ", "Kamikazi", "KingRace"};

namespace keys = console::keys;
constexpr int16_t BORDER_COLUMNS = 26;

int16_t random_below(int16_t n) {
    return static_cast<int16_t>(engine::random_draw() % n);
}

// Steps 1 to 6: the whole screen, shown at once.
void draw_intro() {
    curtain(1);
    load_tiles(1);
    set_text_colour(15);
    console::set_cursor(27, 4);
    view.banner_colour = 25;
    gfx_put_string(INTRO_BANNER);
    console::set_cursor(1, video.video_mode == vga ? 7 : 5);
    set_text_colour(3);
    console::put_string(INTRO_NOTICE);
    set_text_colour(10);
    console::put_string(INTRO_TEXT);
    set_text_colour(15);
    console::set_cursor(10, static_cast<int16_t>(video.text_rows - 6));
    console::put_string(INTRO_PROMPT);
    draw_variant_line();
    draw_border_tiles();
    sweep();
    curtain(0);
}

// A new width or height brings the default number of men with it.
void resize(int16_t& size, int16_t change) {
    size = static_cast<int16_t>(size + change);
    rules::variant.men_per_side = rules::default_men(rules::variant.width, rules::variant.height);
}

void variant_key(int16_t k) {
    rules::Variant& v = rules::variant;
    if (k == keys::F2) v.rule_mode = static_cast<int16_t>((v.rule_mode + 1) % 3);
    if (k == keys::F1) v.corner_parity = static_cast<int16_t>((v.corner_parity + 1) & 1);
    if (k == keys::F3 && v.width > 4) resize(v.width, -1);
    if (k == keys::F4 && v.width < 10) resize(v.width, 1);
    if (k == keys::F5 && v.height > 4) resize(v.height, -1);
    if (k == keys::F6 && v.height < 10) resize(v.height, 1);
    if (k == '-' && v.men_per_side > 1) --v.men_per_side;
    if (k == '+' && v.men_per_side < v.width * v.height / 4) ++v.men_per_side;
}

}  // namespace

int16_t border_rows() {
    return video.video_mode == vga ? 25 : 19;
}

void draw_variant_line() {
    rules::Variant& v = rules::variant;
    set_text_colour(11);
    rules::board.stride = static_cast<int16_t>(v.width + 2);
    console::set_cursor(6, static_cast<int16_t>(video.text_rows - 4));
    if (v.width < 10 && v.height < 10) console::put_string(" ");
    console::put_text_int("Corn:", v.corner_parity);
    console::put_string(" (F1) ");
    console::put_string(RULE_LABELS[v.rule_mode >= 0 && v.rule_mode < 3 ? v.rule_mode : 0]);
    console::put_text_int(" (F2) Width:", v.width);
    console::put_text_int(" (F3/F4) Up:", v.height);
    console::put_text_int(" (F5/F6) Men:", v.men_per_side);
    console::put_string(" (+/-)  ");
}

void draw_border_tiles() {
    const int16_t rows = border_rows();
    for (int16_t c = 1; c <= BORDER_COLUMNS; ++c) {
        draw_title_tile(c, 1, random_below(3));
        draw_title_tile(c, rows, random_below(3));
    }
    for (int16_t r = 1; r <= rows; ++r) {
        draw_title_tile(1, r, random_below(3));
        draw_title_tile(BORDER_COLUMNS, r, random_below(3));
    }
}

void animate_border() {
    const int16_t rows = border_rows();
    const int16_t c = static_cast<int16_t>(random_below(BORDER_COLUMNS) + 1);
    const int16_t r = static_cast<int16_t>(random_below(rows) + 1);
    const int16_t t = random_below(3);
    wait_retrace();
    if (engine::random_draw() & 1) {
        draw_title_tile(c, 1, t);
        draw_title_tile(c, rows, t);
    } else {
        draw_title_tile(1, r, t);
        draw_title_tile(BORDER_COLUMNS, r, t);
    }
}

// The border moves on when this bit of the tick count changes.
constexpr int32_t ANIMATION_BIT = 2;

void intro_screen() {
    for (;;) {
        draw_intro();
        // Step 7. No phase matches -1, so the first pass animates.
        wait_buttons_released();
        int32_t phase = -1;
        // Step 8.
        for (;;) {
            const int32_t now = read_ticks() & ANIMATION_BIT;
            if (now != phase) {
                phase = now;
                animate_border();
            }
            int16_t k = console::read_key();
            console::keyboard.last_key = k;
            if (k == keys::CTRL_C) return;
            if (read_mouse() == 1) k = 32;
            if (k == '!') {
                console::set_cursor(16, 4);
                console::put_string(MAKER_LINE);
            }
            variant_key(k);
            if (k == keys::F10) break;
            if (k != 0) draw_variant_line();
            if (k == keys::SPACE || k == keys::ESC) {
                console::keyboard.last_key = k;
                load_tiles(0);
                return;
            }
            if (k == 0) platform::rest(ANIMATION_BIT);
        }
        help_screens();
    }
}

}  // namespace screen
