// The message rows of the side panel: a line written from the panel column,
// with or without blanking the rest of the row first.
#include "console/text.h"

namespace console {

void show_message(const char* s, int16_t row) {
    set_cursor(text.panel_column, row);
    channel.column = text.panel_column;
    pad_to_column(80);
    set_cursor(text.panel_column, row);
    put_string(s);
}

void show_message_int(const char* s, int16_t value, int16_t row) {
    show_message(s, row);
    put_int(value);
}

int16_t show_at_row(const char* s, int16_t row) {
    set_cursor(text.panel_column, row);
    put_string(s);
    return 0;
}

}  // namespace console
