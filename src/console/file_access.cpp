// File access through the platform's file storage: the buffered reader,
// whole-file load, and the save that replaces a file only once its new
// content is complete.
#include "console/file_access.h"

#include "console/text.h"
#include "platform/files.h"

namespace console {

FileStatus files;
TextReader reader;

int16_t open_reader(const char* name, int16_t access) {
    static_cast<void>(access);  // every caller reads; the file is opened read only
    reader.position = 0;
    reader.filled = 0;
    files.file_error = 0;
    const int16_t handle = platform::open_file(name);
    if (handle == 0) {
        files.file_error = 1;
        return 0;
    }
    // Only one reader exists; a file the last one left open is closed here.
    platform::close_file(reader.handle);
    reader.handle = handle;
    return handle;
}

int16_t read_block(uint8_t* destination, int16_t count) {
    if (reader.handle == 0 || count <= 0) return 0;
    const int32_t got = platform::read_part(reader.handle, destination, count);
    return static_cast<int16_t>(got < 0 ? 0 : got);  // a failed read ends the text here
}

int16_t read_byte() {
    if (reader.position >= reader.filled) {
        reader.filled = read_block(reader.buffer, READER_BUFFER_SIZE);
        reader.position = 0;
        if (reader.filled <= 0) {
            reader.filled = 0;
            return -1;
        }
    }
    const int8_t byte = static_cast<int8_t>(reader.buffer[reader.position]);
    ++reader.position;
    return byte;
}

void close_reader() {
    platform::close_file(reader.handle);
    reader.handle = 0;
}

int32_t load_file(const char* name, void* destination, int32_t max_bytes) {
    files.file_error = 0;
    const int32_t got = platform::read_file(name, destination, max_bytes);
    if (got < 0) {
        put_string("Cannot load ");
        put_string(name == nullptr ? "" : name);
        put_string("\n");
        files.file_error = 1;
        return 0;
    }
    return got;
}

void save_file(const char* name, const void* source, int32_t count) {
    files.file_error = 0;
    if (!platform::replace_file(name, source, count)) {
        put_string("Write Error!\n");
        files.file_error = 1;
    }
}

}  // namespace console
