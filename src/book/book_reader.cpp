// The text book's byte reader: blocks of 500 bytes through the platform's
// file operations, handed out one signed byte at a time.
#include "book/book_reader.h"

#include "platform/files.h"

namespace book {

TextReader reader;

namespace {

// One read of up to count bytes from the reader's file: the bytes read, 0 at
// the end of the file or on a read failure.
int16_t read_block(uint8_t* destination, int16_t count) {
    if (reader.handle == 0 || count <= 0) return 0;
    const int32_t got = platform::read_part(reader.handle, destination, count);
    return static_cast<int16_t>(got < 0 ? 0 : got);  // a failed read ends the text here
}

}  // namespace

int16_t open_reader(const char* name) {
    reader.position = 0;
    reader.filled = 0;
    const int16_t handle = platform::open_file(name);
    if (handle == 0) return 0;
    // Only one reader exists; a file the last one left open is closed here.
    platform::close_file(reader.handle);
    reader.handle = handle;
    return handle;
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

}  // namespace book
