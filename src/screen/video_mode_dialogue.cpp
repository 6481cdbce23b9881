// The "*" command's question that switches between cga, ega and vga.
#include "console/text.h"
#include "screen/board_draw.h"
#include "screen/video.h"

namespace screen {

void change_video_mode_dialogue() {
    enter_graphics();
    console::put_string("Graphics mode:- CGA, EGA, VGA (c,e,v) ?");
    int16_t answer = -1;
    while (answer < 0) {
        int16_t key = console::wait_key();
        if (key > 96) key = static_cast<int16_t>(key - 32);
        answer = console::char_index("CEV", key);
    }
    video.video_mode = answer;
    load_tiles(0);
    enter_graphics();
    draw_board();
}

}  // namespace screen
