// Reading a typed parameter value.
#include "console/param_value.h"

#include "console/keys.h"
#include "console/text.h"

namespace console {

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

int16_t read_value(const char* prompt, char* line, int16_t& value) {
    put_string(prompt);
    // read_line on a fresh line, keeping the key that ended it: ESC leaves
    // the value alone, while Enter on an empty line gives 0.
    line[0] = '\0';
    if (edit_line(line, VALUE_LINE_LENGTH) == keys::ESC) return 0;
    value = line_value(line);
    return 1;
}

}  // namespace console
