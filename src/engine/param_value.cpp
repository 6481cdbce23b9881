// Reading a typed parameter value.
#include "engine/param_value.h"

#include "console/text.h"
#include "play/main_loop.h"

namespace engine {

namespace {

constexpr int16_t KEY_BACKSPACE = 8;
constexpr int16_t KEY_ENTER = 13;
constexpr int16_t KEY_ESC = 27;

// The console's line editor on a fresh line, answering the key that ended
// it: its read_line leaves an empty line both on ESC and on Enter, and here
// ESC must leave the parameter as it was while an empty line sets 0.
int16_t edit_value_line(char* buffer, int16_t max_length) {
    int16_t length = 0;
    buffer[0] = '\0';
    int16_t key = 0;
    do {
        console::put_string("_\b");
        key = console::wait_key();
        if (key >= 32 && key <= 127) {
            if (length < max_length) {
                console::put_char(key);
                buffer[length++] = static_cast<char>(key);
                buffer[length] = '\0';
            }
        } else if (key == KEY_BACKSPACE && length > 0) {
            buffer[--length] = '\0';
            console::put_string(" \b\b \b");
        }
    } while (key != KEY_ENTER && key != KEY_ESC);
    console::put_string(" \n");
    if (key == KEY_ESC) buffer[0] = '\0';
    return key;
}

}  // namespace

int16_t line_value(const char* line) {
    while (*line == ' ') ++line;
    const bool negative = *line == '-';
    if (*line == '+' || *line == '-') ++line;
    // 16 bits kept as the digits come, so no length of line can overflow.
    uint16_t v = 0;
    for (; *line >= '0' && *line <= '9'; ++line) {
        v = static_cast<uint16_t>(v * 10 + (*line - '0'));
    }
    if (negative) v = static_cast<uint16_t>(0 - v);
    return static_cast<int16_t>(v);
}

int16_t read_value(const char* prompt, int16_t& value) {
    static_assert(VALUE_LINE_LENGTH <= play::LINE_BUFFER_LENGTH);
    char* line = play::loop_state.line_buffer;
    console::put_string(prompt);
    if (edit_value_line(line, VALUE_LINE_LENGTH) == KEY_ESC) return 0;
    value = line_value(line);
    return 1;
}

}  // namespace engine
