// Board printouts: the framed diagram in graphic or plain characters, the
// piece list, and the dialogue that chooses between them.
#include "console/keys.h"
#include "console/listing.h"
#include "console/text.h"
#include "rules/board.h"
#include "screen/board_draw.h"
#include "screen/video.h"

namespace console {

ListingState listing;

namespace {

// Square pictures by cell code 0..5 (code 1 stands for an unplayable square).
const char* const ASCII_PICTURES[6] = {"   ", ":::", " x ", " X ", " o ", " O "};
const char* const GRAPHIC_PICTURES[6] = {"   ",    "\xB0\xB0\xB0", " \x1E ",
                                         " \x02 ", " \x7F ",       " \x01 "};

struct Frame {
    const char* top_left;
    const char* top_right;
    const char* bottom_left;
    const char* bottom_right;
    const char* across;
    const char* side;
};

const Frame ASCII_FRAME = {"+", "+", "+", "+", "---", "|"};
const Frame GRAPHIC_FRAME = {"\xDA", "\xBF", "\xC0", "\xD9", "\xC4\xC4\xC4", "\xB3"};

int picture_of(int16_t code) {
    return code >= 0 && code <= 5 ? code : 1;
}

void frame_line(const char* left, const char* across, const char* right) {
    put_string(left);
    for (int c = 1; c <= rules::variant.width; ++c) put_string(across);
    put_string(right);
    put_string("\n");
}

void print_diagram(const int16_t* cells) {
    const Frame& f = listing.ascii_diagram == 1 ? ASCII_FRAME : GRAPHIC_FRAME;
    const char* const* pictures = listing.ascii_diagram == 1 ? ASCII_PICTURES : GRAPHIC_PICTURES;
    const int width = rules::variant.width;
    const int height = rules::variant.height;
    frame_line(f.top_left, f.across, f.top_right);
    for (int r = 1; r <= height; ++r) {
        put_string(f.side);
        for (int c = 1; c <= width; ++c) {
            // Turned as the screen is when the board is shown inverted.
            int16_t column = static_cast<int16_t>(c), row = static_cast<int16_t>(r);
            screen::turn_if_inverted(column, row);
            put_string(pictures[picture_of(cells[row * rules::board.stride + column])]);
        }
        put_string(f.side);
        put_string("\n");
    }
    frame_line(f.bottom_left, f.across, f.bottom_right);
}

void print_side(const char* label, const int16_t* cells, int16_t side) {
    put_string(label);
    bool first = true;
    for (int n = 1; n <= rules::board.square_count; ++n) {
        const int16_t code = cells[rules::board.number_square[n]];
        if (code <= 0 || (code & side) == 0) continue;
        if (!first) put_char(',');
        first = false;
        put_int(static_cast<int16_t>(n));
        if (code & 1) put_char('K');
    }
    put_string("\n");
}

}  // namespace

void print_position(const int16_t* cells) {
    if (listing.position_style == 1) {
        print_diagram(cells);
        return;
    }
    print_side("White: ", cells, rules::WHITE);
    print_side("Black: ", cells, rules::BLACK);
}

void take_position_style(int16_t kind) {
    listing.ascii_diagram = kind == 'a' ? 1 : 0;
    listing.position_style = kind == 'l' ? 2 : 1;
}

int16_t print_board_dialog(int16_t ask) {
    if (ask) {
        screen::enter_graphics();
        put_string("Printout board to Screen or Printer (s,p,ESC) ?\n");
    }
    const int16_t where = wait_choice("sp");
    if (where == keys::ESC) return keys::ESC;
    listing.printout_to_printer = where == 'p' ? 1 : 0;
    put_string("Print current position: Diagram, ASCII or List (d,a,l,ESC) ?\n");
    const int16_t kind = wait_choice("dal\r");
    if (kind == keys::ESC) return keys::ESC;
    set_output_mode(where == 'p' ? printer : screen);
    take_position_style(kind);
    print_position(rules::board.cells);
    set_output_mode(screen);
    return 0;
}

}  // namespace console
