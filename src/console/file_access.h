// Disk access for the game: whole-file load and save of a memory block with
// their messages, through the platform's file operations. Owns the file
// error flag.
#pragma once

#include <cstdint>

namespace console {

struct FileStatus {
    // 0 after a load or save that worked, 1 after one that failed (and
    // after a save whose write did not complete). Callers test it right away.
    int16_t file_error = 0;
};

extern FileStatus files;

// Reads up to max_bytes of the file into the block ("Cannot load " and the
// name when it cannot be opened); the block is untouched past the bytes read
// and wholly untouched when the open fails. Returns the bytes read.
int32_t load_file(const char* name, void* destination, int32_t max_bytes);
// What a load says when its file cannot be read: "Cannot load " and the
// name, and file_error set.
void report_cannot_load(const char* name);
// Writes the block as the whole new content of the file. The bytes go to a
// new file beside it, which replaces the old one only when every byte was
// written, so a failure leaves the old file as it was; any failure prints
// "Write Error!\n" and sets file_error.
void save_file(const char* name, const void* source, int32_t count);

}  // namespace console
