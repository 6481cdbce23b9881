// The printer control codes dialogue: numbers typed are sent as single
// bytes, anything else as a line of text.
#include "console/listing.h"
#include "console/text.h"
#include "platform/platform.h"
#include "screen/board_draw.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace console {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal digits as a number; only its low byte is sent, so
// 16-bit wrap-around changes nothing that matters.
uint16_t leading_number(const char* s) {
    uint16_t value = 0;
    for (; is_digit(*s); ++s) value = static_cast<uint16_t>(value * 10 + (*s - '0'));
    return value;
}

void send_code(uint16_t value) {
    set_output_mode(printer);
    if (value != 0 && (value & 0xFF) == 0) {
        // 256 and its multiples send the byte 0; put_char would make it a space.
        ++channel.column;
        platform::printer_out(0);
    } else {
        put_char(static_cast<int16_t>(value & 0xFF));
    }
    set_output_mode(screen);
}

}  // namespace

void printer_codes_dialog() {
    // Step 1.
    screen::enter_graphics();
    screen::set_text_colour(10);
    put_string(
        "Enter control code numbers or text to send to printer - hit ESC when done.\n"
        "ie. 27 [RETURN] 116 [RETURN] 49 [RETURN] [ESC] gives IBM char on STAR printers\n"
        "See your printer manual for full details of control codes for your machine.\n\n");
    screen::set_text_colour(12);
    put_string("PLEASE MAKE SURE YOUR PRINTER IS ON LINE NOW - or hit ESC to exit.\n\n");
    screen::set_text_colour(7);
    screen::warble();
    // Step 2.
    char* line = listing.printer_line;
    for (;;) {
        put_string("\nEnter:");
        read_line(line, PRINTER_LINE_LENGTH);
        if (line[0] == '\0') break;
        if (is_digit(line[0])) {
            send_code(leading_number(line));
        } else {
            set_output_mode(printer);
            put_string(line);
            put_string("\n");
            set_output_mode(screen);
        }
    }
    // Step 3.
    screen::enter_graphics();
    screen::draw_board();
}

}  // namespace console
