// File access on the host's file system: the buffered reader, whole-file
// load, and the save that replaces a file only once its new content is
// complete.
#include "console/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/text.h"

namespace console {

FileStatus files;
TextReader reader;

namespace {

// Room for the name of the new file written beside the old one.
constexpr size_t TEMP_NAME_SIZE = 4096;
constexpr const char* TEMP_SUFFIX = ".tavro-new";

// A handle as the reader keeps it: 1..32767, so 0 can mean "none".
int16_t take_handle(int fd) {
    if (fd < 0) return 0;
    if (fd == 0 || fd > INT16_MAX) {
        const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
        ::close(fd);
        if (moved < 1 || moved > INT16_MAX) {
            if (moved >= 0) ::close(moved);
            return 0;
        }
        fd = moved;
    }
    return static_cast<int16_t>(fd);
}

int16_t open_existing(const char* name) {
    if (name == nullptr || name[0] == '\0') return 0;
    int fd;
    do {
        fd = ::open(name, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return take_handle(fd);
}

// One read; a failed read counts as the end of the file.
int32_t read_once(int16_t handle, void* destination, int32_t count) {
    ssize_t got;
    do {
        got = ::read(handle, destination, static_cast<size_t>(count));
    } while (got < 0 && errno == EINTR);
    return got < 0 ? 0 : static_cast<int32_t>(got);
}

bool write_all(int fd, const uint8_t* bytes, int32_t count) {
    while (count > 0) {
        const ssize_t put = ::write(fd, bytes, static_cast<size_t>(count));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        count -= static_cast<int32_t>(put);
    }
    return true;
}

// Writes the new content beside the old file and renames it over; false
// (with nothing of the old file changed) when any step fails.
bool replace_file(const char* name, const uint8_t* bytes, int32_t count) {
    char temp[TEMP_NAME_SIZE];
    const int length = std::snprintf(temp, sizeof temp, "%s%s", name, TEMP_SUFFIX);
    if (length < 0 || static_cast<size_t>(length) >= sizeof temp) return false;
    const int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The new content keeps the permissions the old file had.
    struct stat old_file {};
    if (::stat(name, &old_file) == 0 && S_ISREG(old_file.st_mode)) {
        ::fchmod(fd, old_file.st_mode & 07777);
    }
    bool done = write_all(fd, bytes, count);
    done = (::fsync(fd) == 0) && done;
    done = (::close(fd) == 0) && done;
    if (done && std::rename(temp, name) == 0) return true;
    ::unlink(temp);
    return false;
}

}  // namespace

int16_t open_reader(const char* name, int16_t access) {
    static_cast<void>(access);  // every caller reads; the file is opened read only
    reader.position = 0;
    reader.filled = 0;
    files.file_error = 0;
    const int16_t handle = open_existing(name);
    if (handle == 0) {
        files.file_error = 1;
        return 0;
    }
    // Only one reader exists; a file the last one left open is closed here.
    if (reader.handle != 0) ::close(reader.handle);
    reader.handle = handle;
    return handle;
}

int16_t read_block(uint8_t* destination, int16_t count) {
    if (reader.handle == 0 || count <= 0) return 0;
    return static_cast<int16_t>(read_once(reader.handle, destination, count));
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
    if (reader.handle != 0) ::close(reader.handle);
    reader.handle = 0;
}

int32_t load_file(const char* name, void* destination, int32_t max_bytes) {
    files.file_error = 0;
    const int16_t handle = open_existing(name);
    if (handle == 0) {
        put_string("Cannot load ");
        put_string(name == nullptr ? "" : name);
        put_string("\n");
        files.file_error = 1;
        return 0;
    }
    // Reads until the block is full or the file ends (one read on a disk file).
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    int32_t total = 0;
    while (total < max_bytes) {
        const int32_t got = read_once(handle, bytes + total, max_bytes - total);
        if (got <= 0) break;
        total += got;
    }
    ::close(handle);
    return total;
}

void save_file(const char* name, const void* source, int32_t count) {
    files.file_error = 0;
    const bool done = name != nullptr && name[0] != '\0' && count >= 0 &&
                      replace_file(name, static_cast<const uint8_t*>(source), count);
    if (!done) {
        put_string("Write Error!\n");
        files.file_error = 1;
    }
}

}  // namespace console
