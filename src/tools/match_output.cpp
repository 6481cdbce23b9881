// Writing the games of a match to their file.
#include "tools/match_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tools {

namespace {

bool failed(GameFile& f, int error) {
    if (f.error.empty()) f.error = "cannot write " + f.path + ": " + std::strerror(error);
    return false;
}

}  // namespace

bool open_game_file(GameFile& f, const std::string& path) {
    f = GameFile{};
    f.path = path;
    f.fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return f.fd >= 0 || failed(f, errno);
}

bool write_game(GameFile& f, const std::string& text) {
    if (f.fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(f.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // Cut back what got out of this game; a pipe or a device cannot be cut.
            if (done > 0 && ftruncate(f.fd, f.size) == 0) lseek(f.fd, f.size, SEEK_SET);
            return failed(f, error);
        }
        done += static_cast<size_t>(n);
    }
    f.size += static_cast<long long>(done);
    return true;
}

bool close_game_file(GameFile& f) {
    if (f.fd < 0) return f.error.empty();
    // A disk that takes the data late fails here; a pipe or a device has nothing to flush.
    const bool synced = fsync(f.fd) == 0 || errno == EINVAL || errno == EROFS;
    const int sync_error = errno;
    const bool closed = close(f.fd) == 0;
    const int close_error = errno;
    f.fd = -1;
    if (!synced) return failed(f, sync_error);
    if (!closed) return failed(f, close_error);
    return f.error.empty();
}

}  // namespace tools
