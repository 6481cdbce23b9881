// The help pages: the rules, the move entry, and the command summary.
#include "screen/help.h"

#include "console/text.h"
#include "screen/board_draw.h"
#include "screen/intro.h"
#include "screen/notice.h"
#include "screen/video.h"

namespace screen {

namespace {

constexpr const char* HELP_BANNER = " + TAVRO DRAUGHTS + ";

constexpr const char* RULES_PAGE =
    "        Draughts is played on the dark squares of the board, numbered 1 to\n"
    "      32 (hit '.' during play to see the numbers). Black's men start on\n"
    "      squares 1-12 and White's on 21-32; Black moves first.\n"
    "        A man moves diagonally forward to an empty square, or jumps over\n"
    "      an enemy piece next to it onto the empty square just behind, and\n"
    "      takes it off the board. A jump must be made whenever one is\n"
    "      possible, and the same piece must go on jumping while it can,\n"
    "      except that a man crowned on the far row stops there until the\n"
    "      next move.\n"
    "        A crowned man is a king, which moves and jumps in all four\n"
    "      diagonal directions. The side left with no legal move loses.\n"
    "        Hints: keep your back row as long as you can, and keep your men\n"
    "      together; a lone man is easily trapped. Count before you offer a\n"
    "      piece: a forced jump can lead into a double or triple jump.\n"
    "      A response time of zero (hit '-' until the time reads 0) gives\n"
    "      a beginner's level; F4 then chooses how deep the computer looks.\n"
    "      Kamikazi and King-Race use the same moves with other aims.\n";

constexpr const char* ENTRY_PAGE =
    "        Move the cursor with the keypad keys around '5' and hit RETURN\n"
    "      to select the piece under it. When the piece has more than one\n"
    "      move, its destinations flash: hit a direction key (1, 3, 7 or 9;\n"
    "      7 is up-left) to choose one.\n"
    "        With a mouse, click left on the piece, then on its destination.\n"
    "        ESC pressed once aborts the computer's thinking, after a short\n"
    "      wait: it makes no move, and the same side is still to move.\n"
    "      CTRL-F stops the thinking and plays the best move found so far.\n"
    "        Hold the right mouse button down for the pull-down menus.\n";

constexpr const char* SUMMARY_HEADING =
    "                    +     C O M M A N D   S U M M A R Y     +\n\n";

constexpr const char* SUMMARY_PAGE =
    "       ESC - Abort back to main menu.\n"
    "       -,+ - Alter average response time in seconds. (Zero for EASYMODE)\n"
    "       F1  - Show moves, ie. all of your movable pieces.\n"
    "       F2  - Make me take your go.  F3 - Auto-play. (ESC to end)\n"
    "       F4  - Change IQ  (Only used if TIME is zero)\n"
    "       F5  - Toggle TWO-PLAYER/SET-UP mode, Enter moves without comp reply.\n"
    "       F6  - Invert board top/bottom.  m - Toggle alt colours for MONO VGA.\n"
    "       F7  - Toggle SOUND off and on.  F9 - Hide/show flashing cursor.\n"
    "       .   - Show board numbers.       CTRL-B - Toggle Best line display.\n"
    "       CTRL-P  Print position to printer.  CTRL-S  Printout analysis.\n"
    "       u   - Undo a move.          x  -  Exchange side to play.\n"
    "       s,l - Save/Load game to disk. Enter a filename when prompted.\n"
    "       o   - Output game moves.           v  -  View & replay a game..\n"
    "       r   - Replay game.                 &  -  (SHIFT-7) Clear board.\n"
    "       c   - Change/Enter Game-comment text.\n"
    "       e,k,w,b,W,B - Set current square to empty/killed/white/black Man/K.\n"
    "\n";

}  // namespace

void help_pause() {
    const bool planar = video.video_mode == vga;
    draw_border_tiles();
    set_text_colour(15);
    curtain(0);
    console::set_cursor(6, planar ? 26 : 22);
    continue_prompt();
    curtain(1);
    console::set_cursor(1, planar ? 5 : 3);
    set_text_colour(14);
}

void help_screens() {
    // Step 1 and 2.
    curtain(1);
    load_tiles(1);
    console::set_cursor(1, 3);
    if (video.video_mode == vga) {
        view.banner_colour = 25;
        console::set_cursor(29, 5);
        gfx_put_string(HELP_BANNER);
        console::set_cursor(1, 7);
    }
    // Step 3 to 5.
    set_text_colour(14);
    console::put_string(RULES_PAGE);
    help_pause();
    console::put_string(ENTRY_PAGE);
    help_pause();
    set_text_colour(15);
    console::put_string(SUMMARY_HEADING);
    set_text_colour(10);
    console::put_string(SUMMARY_PAGE);
    help_pause();
    // Step 6.
    load_tiles(0);
}

}  // namespace screen
