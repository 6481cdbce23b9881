// The text output channel: cursor placement and the character sink with its
// screen, printer and file-buffer destinations, and the number writers.
#include "console/text.h"
#include "platform/platform.h"

namespace console {

OutputChannel channel;
TextPosition text;

void set_output_mode(OutputMode mode) {
    channel.mode = mode;
    if (mode == screen_and_file) {
        channel.file_length = 0;
    }
}

void set_cursor(int16_t column, int16_t row) {
    if (column < 1 || row < 1 || column > 80) {
        return;
    }
    text.text_column = column;
    text.text_row = row;
    platform::set_cursor_position(column - 1, row - 1);
}

void put_char(int16_t ch) {
    channel.column = static_cast<int16_t>(channel.column + 1);
    uint8_t byte = static_cast<uint8_t>(ch & 0xFF);
    if (byte == 0) {
        byte = ' ';
    }
    if (channel.mode != printer) {
        platform::teletype(byte);
    }
    if (channel.mode == screen) {
        return;
    }
    // The buffer never holds more than the block behind it, nor 30000.
    const uint16_t capacity =
        channel.file_capacity < FILE_BUFFER_SIZE ? channel.file_capacity : FILE_BUFFER_SIZE;
    if (channel.mode == screen_and_file && channel.file_buffer != nullptr &&
        channel.file_length < capacity) {
        channel.file_buffer[channel.file_length] = byte;
        channel.file_length = static_cast<uint16_t>(channel.file_length + 1);
        return;
    }
    platform::printer_out(byte);
}

void put_string(const char* s) {
    for (; *s != '\0'; ++s) {
        put_char(static_cast<uint8_t>(*s));
        if (*s == '\n') {
            put_char('\r');
        }
    }
}

void put_number(int32_t value) {
    if (value == 0) {
        put_char('0');
        return;
    }
    // Widened so that the most negative value still has a magnitude.
    int64_t magnitude = value;
    if (magnitude < 0) {
        put_char('-');
        magnitude = -magnitude;
    }
    char digits[12];
    int count = 0;
    while (magnitude > 0) {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    while (count > 0) {
        put_char(digits[--count]);
    }
}

void put_int(int16_t value) {
    put_number(value);
}

void put_text_int(const char* s, int16_t value) {
    put_string(s);
    put_int(value);
}

void put_int_text(int16_t value, const char* s) {
    put_int(value);
    put_string(s);
}

void put_text_number(const char* s, int32_t value) {
    put_string(s);
    put_number(value);
}

void pad_to_column(int16_t target) {
    while (channel.column < target) {
        put_char(' ');
    }
}

}  // namespace console
