// The buffered byte reader the text book loader reads its file through, on
// the platform's file operations.
#pragma once

#include <cstdint>

namespace book {

constexpr int READER_BUFFER_SIZE = 500;

struct TextReader {
    int16_t handle = 0;  // the file opened last by open_reader; 0 none
    uint8_t buffer[READER_BUFFER_SIZE] = {};
    int16_t filled = 0;    // valid bytes in buffer
    int16_t position = 0;  // next byte to hand out
};

extern TextReader reader;

// Opens an existing file for reading and empties the reader: the handle, or
// 0 on failure (nothing printed; the file opened before stays open).
int16_t open_reader(const char* name);
// The next byte as a signed 8-bit value, or -1 at the end of the file; a
// byte 255 reads as -1 too.
int16_t read_byte();
void close_reader();

}  // namespace book
