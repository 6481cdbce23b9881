// The file operations on a POSIX file system, for the native backends: the
// save writes a new file beside the old one and renames it over.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "screen/platform/files.h"

namespace platform {

namespace {

// Room for the name of the new file written beside the old one.
constexpr size_t TEMP_NAME_SIZE = 4096;
constexpr const char* TEMP_SUFFIX = ".tavro-new";

// A descriptor as a handle: 1..32767, so 0 can mean "none".
FileHandle take_handle(int fd) {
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
    return static_cast<FileHandle>(fd);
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

}  // namespace

FileHandle open_file(const char* name) {
    if (name == nullptr || name[0] == '\0') return 0;
    int fd;
    do {
        fd = ::open(name, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return take_handle(fd);
}

int32_t read_part(FileHandle handle, void* destination, int32_t count) {
    if (handle <= 0 || count <= 0) return 0;
    ssize_t got;
    do {
        got = ::read(handle, destination, static_cast<size_t>(count));
    } while (got < 0 && errno == EINTR);
    return got < 0 ? 0 : static_cast<int32_t>(got);
}

void close_file(FileHandle handle) {
    if (handle > 0) ::close(handle);
}

int32_t read_file(const char* name, void* destination, int32_t max_bytes) {
    const FileHandle handle = open_file(name);
    if (handle == 0) return -1;
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    int32_t total = 0;
    while (total < max_bytes) {
        const int32_t got = read_part(handle, bytes + total, max_bytes - total);
        if (got <= 0) break;
        total += got;
    }
    close_file(handle);
    return total;
}

bool file_exists(const char* name) {
    return name != nullptr && name[0] != '\0' && ::access(name, R_OK) == 0;
}

bool replace_file(const char* name, const void* bytes, int32_t count) {
    if (name == nullptr || name[0] == '\0' || count < 0) return false;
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
    bool done = write_all(fd, static_cast<const uint8_t*>(bytes), count);
    done = (::fsync(fd) == 0) && done;
    done = (::close(fd) == 0) && done;
    if (done && std::rename(temp, name) == 0) return true;
    ::unlink(temp);
    return false;
}

}  // namespace platform
