// The game listing: the record written as moves in the simple, numbered or
// tabulated format, to the screen, the printer or a text file.
#include "console/listing.h"

#include "console/file_access.h"
#include "console/keys.h"
#include "console/text.h"
#include "rules/game_record.h"
#include "screen/video.h"

namespace console {

namespace {

// Steps 2 to 4: destination, format and start position style; false on ESC
// or an empty file name.
bool ask_listing(int16_t& destination) {
    put_string("Output game to Screen, Printer or File (s,p,f,ESC) ?\n");
    destination = wait_choice("spf");
    if (destination == keys::ESC) return false;
    if (destination == 'f') {
        put_string("\nFile name to write text to:");
        read_line(listing.file_name, LISTING_NAME_LENGTH);
        if (listing.file_name[0] == '\0') return false;
    }
    put_string("Output Format: Simple, Numbered, Tabulated (s,n,t,ESC) ?\n");
    const int16_t format = wait_choice("snt");
    if (format == keys::ESC) return false;
    listing.listing_format = static_cast<int16_t>(char_index("snt", format));
    listing.position_style = 0;
    if (rules::game.starts_initial != 1) {
        put_string("Print start position: Diagram, ASCII diagram, List (d,a,l,ESC) ?\n");
        const int16_t kind = wait_choice("dal\r");
        if (kind == keys::ESC) return false;
        take_position_style(kind);
    }
    return true;
}

void put_square(int cell) {
    put_int(rules::board.square_number[cell]);
}

// Step 7: one entry per step; the hops of a multiple jump join their move.
void list_moves() {
    const int16_t format = listing.listing_format;
    channel.column = 0;
    int ply = 0;
    int previous_to = 0;
    const int n = rules::game.record_count > rules::RECORD_CAPACITY ? rules::RECORD_CAPACITY
                                                                    : rules::game.record_count;
    for (int i = 1; i <= n; ++i) {
        const uint16_t entry = static_cast<uint16_t>(rules::game.record[i]);
        const int from = entry >> 8;
        const int to = entry & 0xFF;
        if (from == previous_to) {
            put_char('-');
            put_square(to);
        } else {
            if (format != 0 && ply % 2 == 0) {
                if (format == 2) {
                    if (channel.column > 40) {
                        put_string("\n");
                        channel.column = 0;
                    }
                    while (channel.column % 20 != 0) put_char(' ');
                }
                if (ply < 18) put_char(' ');
                put_char(' ');
                put_int(static_cast<int16_t>(ply / 2 + 1));
                put_char('.');
            }
            put_char(' ');
            put_square(from);
            put_char('-');
            put_square(to);
            ++ply;
        }
        previous_to = to;
        if (channel.column > 67 && format != 2) {
            put_string("\n");
            channel.column = 0;
        }
    }
}

}  // namespace

void output_game() {
    // Step 1.
    set_output_mode(screen);
    screen::enter_graphics();
    screen::set_text_colour(7);
    // Steps 2 to 4.
    int16_t destination = 0;
    if (!ask_listing(destination)) return;
    // Step 5.
    set_output_mode(destination == 's' ? screen : destination == 'p' ? printer : screen_and_file);
    screen::set_text_colour(14);
    put_string(rules::game.game_comment);
    put_string("\n\n");
    // Step 6.
    screen::set_text_colour(10);
    if (rules::game.starts_initial != 1) print_position(rules::game.start_position);
    // Step 7.
    list_moves();
    // Step 8.
    put_string("\n");
    if (channel.mode == screen_and_file) {
        put_string("\n");
        save_file(listing.file_name, channel.file_buffer, channel.file_length);
    }
    // Step 9.
    set_output_mode(screen);
    screen::set_text_colour(14);
    put_string("\nHit SPACE.");
    while (read_whole_key() != ' ') {
    }
}

}  // namespace console
