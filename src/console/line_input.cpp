// The line editor every typed answer goes through: append and backspace only.
#include <cstring>

#include "console/text.h"

namespace console {

int16_t edit_line(char* buffer, int16_t max_length) {
    // Step 1. Show what the buffer already holds; never trust it past the limit.
    int16_t length = static_cast<int16_t>(strnlen(buffer, max_length > 0 ? max_length : 0));
    buffer[length] = '\0';
    put_string(buffer);
    int16_t key = 0;
    do {
        // Step 2 and 3. The cursor, then the next key.
        put_string("_\b");
        key = wait_key();
        // Step 4.
        buffer[length] = '\0';
        // Step 5.
        if (key >= 32 && key <= 127) {
            if (length < max_length) {
                put_char(key);
                buffer[length++] = static_cast<char>(key);
                buffer[length] = '\0';
            }
        } else if (key == 8 && length > 0) {
            buffer[--length] = '\0';
            put_string(" \b\b \b");
        }
        // Step 6.
    } while (key != 13 && key != 27);
    // Step 7.
    put_string(" \n");
    if (key == 27) {
        buffer[0] = '\0';
    }
    return key;
}

void read_line(char* buffer, int16_t max_length) {
    buffer[0] = '\0';
    edit_line(buffer, max_length);
}

void prompt_line(const char* prompt, char* buffer, int16_t max_length) {
    put_string(prompt);
    read_line(buffer, max_length);
}

}  // namespace console
