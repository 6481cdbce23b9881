// The file operations on a POSIX file system, for every backend (the web
// build's is emscripten's, kept in the browser's storage): only ordinary
// files are opened, and the save writes a new file of its own beside
// the old one (through links, with its permissions) and renames it over.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/backend.h"
#include "platform/files.h"

namespace platform {

namespace {

// Room for a file name with its folders, and for the name of the new file
// written beside the old one.
constexpr size_t PATH_SIZE = 4096;
// The new file is NAME.tavro-PID-COUNT-STAMP: its own for every save, so
// saves to one name from several processes or threads never share one.
constexpr const char* TEMP_MARK = ".tavro-";
// Names tried before a save gives up (each taken name is another save's).
constexpr int TEMP_TRIES = 100;
// More links in a row than this count as a loop, as the kernel counts them.
constexpr int MAX_LINKS = 40;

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

bool is_regular(const char* name) {
    struct stat info {};
    return ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

// The name a chain of symbolic links ends at (the name itself when it is not
// a link, or names nothing yet). A relative link counts from its own folder.
// False for a loop or a name too long for the buffer.
bool follow_links(const char* name, char (&path)[PATH_SIZE]) {
    if (std::snprintf(path, PATH_SIZE, "%s", name) >= static_cast<int>(PATH_SIZE)) return false;
    for (int hop = 0; hop <= MAX_LINKS; ++hop) {
        struct stat info {};
        if (::lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char link[PATH_SIZE];
        const ssize_t length = ::readlink(path, link, sizeof link - 1);
        if (length <= 0) return false;
        link[length] = '\0';
        char next[PATH_SIZE];
        const char* slash = std::strrchr(path, '/');
        int written;
        if (link[0] == '/' || slash == nullptr) {
            written = std::snprintf(next, sizeof next, "%s", link);
        } else {
            written = std::snprintf(next, sizeof next, "%.*s/%s", static_cast<int>(slash - path),
                                    path, link);
        }
        if (written < 0 || written >= static_cast<int>(sizeof next)) return false;
        std::memcpy(path, next, static_cast<size_t>(written) + 1);
    }
    return false;
}

// Creates a new file of its own beside target, as open(O_CREAT | O_EXCL)
// does: never an existing file, and with the umask applied as to any new
// file (mkstemp would make it 0600). The descriptor, or -1 with the name
// unset.
int create_temp(const char* target, char (&temp)[PATH_SIZE]) {
    static std::atomic<unsigned> saves{0};
    for (int attempt = 0; attempt < TEMP_TRIES; ++attempt) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const int length = std::snprintf(temp, sizeof temp, "%s%s%ld-%u-%lx", target, TEMP_MARK,
                                         static_cast<long>(::getpid()), saves.fetch_add(1),
                                         static_cast<unsigned long>(now.tv_nsec));
        if (length < 0 || static_cast<size_t>(length) >= sizeof temp) return -1;
        int fd;
        do {
            fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

FileHandle open_file(const char* name) {
    if (name == nullptr || name[0] == '\0' || !is_regular(name)) return 0;
    // Without waiting: a FIFO put in the file's place since the check above
    // would otherwise block the open until something writes to it.
    int fd;
    do {
        fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(fd);
        return 0;
    }
    return take_handle(fd);
}

int32_t read_part(FileHandle handle, void* destination, int32_t count) {
    if (handle <= 0 || count <= 0) return 0;
    ssize_t got;
    do {
        got = ::read(handle, destination, static_cast<size_t>(count));
    } while (got < 0 && errno == EINTR);
    return got < 0 ? -1 : static_cast<int32_t>(got);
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
    // A link is written through: its target gets the new content.
    char target[PATH_SIZE];
    if (!follow_links(name, target)) return false;
    struct stat old_file {};
    const bool exists = ::stat(target, &old_file) == 0;
    // Only an ordinary file the user may write is replaced.
    if (exists &&
        (!S_ISREG(old_file.st_mode) || ::faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0)) {
        return false;
    }
    char temp[PATH_SIZE];
    const int fd = create_temp(target, temp);
    if (fd < 0) return false;
    bool done = !exists || ::fchmod(fd, old_file.st_mode & 07777) == 0;
    done = write_all(fd, static_cast<const uint8_t*>(bytes), count) && done;
    done = (::fsync(fd) == 0) && done;
    done = (::close(fd) == 0) && done;
    if (done && std::rename(temp, target) == 0) {
        notify_file_replaced(target);
        return true;
    }
    ::unlink(temp);
    return false;
}

}  // namespace platform
