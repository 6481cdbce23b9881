// Disk access for the game: whole-file load and save of a memory block, and
// the one buffered byte reader the text book loader uses, all through the
// platform's file operations. Owns the file error flag and the reader.
#pragma once

#include <cstdint>

namespace console {

constexpr int READER_BUFFER_SIZE = 500;

struct FileStatus {
    // 0 after an open or create that worked, 1 after one that failed (and
    // after a save whose write did not complete). Callers test it right away.
    int16_t file_error = 0;
};

struct TextReader {
    int16_t handle = 0;  // the file opened last by open_reader; 0 none
    uint8_t buffer[READER_BUFFER_SIZE] = {};
    int16_t filled = 0;    // valid bytes in buffer
    int16_t position = 0;  // next byte to hand out
};

extern FileStatus files;
extern TextReader reader;

// Opens an existing file for reading (access 0: read only) and empties the
// reader: the handle, or 0 on failure (file_error 1, nothing printed).
int16_t open_reader(const char* name, int16_t access);
// The next byte as a signed 8-bit value, or -1 at the end of the file; a
// byte 255 reads as -1 too.
int16_t read_byte();
// One read of up to count bytes from the reader's file: the bytes read, 0 at
// the end of the file or on a read failure.
int16_t read_block(uint8_t* destination, int16_t count);
void close_reader();

// Reads up to max_bytes of the file into the block ("Cannot load " and the
// name when it cannot be opened); the block is untouched past the bytes read
// and wholly untouched when the open fails. Returns the bytes read.
int32_t load_file(const char* name, void* destination, int32_t max_bytes);
// Writes the block as the whole new content of the file. The bytes go to a
// new file beside it, which replaces the old one only when every byte was
// written, so a failure leaves the old file as it was; any failure prints
// "Write Error!\n" and sets file_error.
void save_file(const char* name, const void* source, int32_t count);

}  // namespace console
