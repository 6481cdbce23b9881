// The value line of the parameter editor and the parameter test: at most
// four typed characters in the caller's line buffer, read as a signed
// decimal number.
#pragma once

#include <cstdint>

namespace console {

constexpr int16_t VALUE_LINE_LENGTH = 4;  // so a value lies within -999..9999

// The signed decimal at the start of line: blanks skipped, an optional + or
// -, then digits up to the first other character; no digits give 0. Taken
// modulo 2^16 as a signed 16-bit number.
int16_t line_value(const char* line);

// Writes prompt, then reads a value line into line, which holds
// VALUE_LINE_LENGTH characters and its end at least (the main loop's line
// buffer). Returns 0 and leaves value alone when ESC ended the line, else 1
// with the value.
int16_t read_value(const char* prompt, char* line, int16_t& value);

}  // namespace console
