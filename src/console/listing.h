// Text for people: board diagrams and piece lists, the game listing in its
// three formats, and the printer control codes. Owns the choices the
// dialogues make: the position style, the diagram's characters and the
// listing format, and the listing's file name.
#pragma once

#include <cstdint>

namespace console {

constexpr int16_t LISTING_NAME_LENGTH = 19;
constexpr int16_t PRINTER_LINE_LENGTH = 70;

struct ListingState {
    int16_t position_style = 1;       // 1 diagram, anything else the piece list
    int16_t ascii_diagram = 0;        // 0 code page 437 graphics, 1 plain ASCII
    int16_t listing_format = 0;       // 0 simple, 1 numbered, 2 tabulated
    int16_t printout_to_printer = 0;  // the board printout's last answer: 1 for p
    char file_name[LISTING_NAME_LENGTH + 1] = {};
    char printer_line[PRINTER_LINE_LENGTH + 1] = {};
};

extern ListingState listing;

// Prints a position held in an array laid out like the board (the current
// variant's geometry), as a diagram or a piece list.
void print_position(const int16_t* cells);
// Takes the answer d, a, l or Enter to a position question as the style:
// a the ASCII diagram, l the piece list, the others the diagram.
void take_position_style(int16_t kind);

// The board printout (CTRL-P): s or p for screen or printer, then the kind of
// printout, then the current board. With ask set the screen is cleared and
// the destination question is written first. Returns 27 when ESC ended it,
// else 0; every key read is left in console::keyboard.last_key.
int16_t print_board_dialog(int16_t ask = 0);

// The game listing (o) to the screen, the printer or a text file.
void output_game();

// Control codes or lines of text typed for the printer (CTRL-O).
void printer_codes_dialog();

}  // namespace console
