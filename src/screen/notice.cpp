// The notice screen and the continue prompt.
#include "screen/notice.h"

#include "console/text.h"
#include "platform/platform.h"
#include "screen/menu.h"
#include "screen/mouse.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace screen {

namespace {

// What tavro is and how to pick the screen; yellow, from row 1.
constexpr const char* NOTICE_TEXT =
    "                         T A V R O    D R A U G H T S\n"
    "\n"
    "  Tavro plays English draughts (checkers) on a retro PC screen: against\n"
    "  you, two people against each other, or the computer against itself.\n"
    "  Captures are compulsory and a multi-jump must be completed.\n"
    "\n"
    "  On the next screen you choose the board (4 to 10 squares each way),\n"
    "  the number of men, and the Normal, Kamikazi or King-Race rules.\n"
    "  F10 there, or during play, shows the help pages and the rules.\n"
    "\n"
    "  Choose the graphics screen to play on:\n"
    "     C  -  CGA: 640 x 200 in two colours\n"
    "     E  -  EGA: the same 640 x 200 two-colour screen as CGA\n"
    "     V  -  VGA: 640 x 480 in sixteen colours (the default)\n";

constexpr const char* NOTICE_QUESTION =
    "  (You can now hit SPACE for default VGA, or select CGA,EGA,VGA modes)\n"
    "\n"
    "     Hit SPACE or LEFT MOUSE BUTTON to continue.. (or type c,e,v)";

constexpr const char* CONTINUE_LINE = "        Hit SPACE or click LEFT MOUSE BUTTON to Continue.";

}  // namespace

void wait_buttons_released() {
    while (read_mouse() != 0) {
        platform::relax();
    }
}

void notice_screen() {
    // Step 1. Yellow on black, the question row bright white.
    set_bios_mode(3);
    paint_text_attributes(14, 0);
    paint_text_attributes(15, 25);
    // Step 2.
    console::set_cursor(1, 1);
    console::put_string(NOTICE_TEXT);
    // Step 3.
    console::set_cursor(1, 23);
    console::put_string(NOTICE_QUESTION);
    // Step 4.
    warble();
    wait_buttons_released();
    // Step 5. The answer's position in "CEV " is the mode; a space is vga.
    int16_t choice = -1;
    do {
        int16_t key = console::read_whole_key();
        if (key > 96) {
            key = static_cast<int16_t>(key - 32);
        }
        if (read_mouse() == 1) {
            key = 32;
        }
        choice = console::char_index("CEV ", key);
    } while (choice < 0);
    video.video_mode = choice == 3 ? int16_t{vga} : choice;
}

void continue_prompt() {
    warble();
    console::put_string(CONTINUE_LINE);
    wait_space_or_click();
}

}  // namespace screen
