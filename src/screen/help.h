// The three help pages reached from the intro and from play.
#pragma once

namespace screen {

// The rules, the move entry and the command summary, one page at a time,
// each ended with a space or a left click. Returns with a blank screen
// (blanked palette in vga) and the piece tiles loaded.
void help_screens();

// Ends a page: border, the page shown, the continue prompt, then a fresh
// hidden screen with the text position and colour for the next page.
void help_pause();

}  // namespace screen
