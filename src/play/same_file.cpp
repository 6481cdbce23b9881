// Telling two names of one file apart from two files.
#include "play/same_file.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace play {

namespace {

// The name with its links and ".." resolved; for a name that does not exist
// yet, its folder resolved and the last part put back.
std::string resolved(const std::string& name) {
    char path[PATH_MAX];
    if (::realpath(name.c_str(), path) != nullptr) return path;
    const size_t slash = name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    if (::realpath(folder.c_str(), path) == nullptr) return name;
    return std::string(path) + "/" + last;
}

}  // namespace

bool same_file(const char* input, const char* output) {
    struct stat in {};
    struct stat out {};
    if (::stat(input, &in) == 0 && ::stat(output, &out) == 0 && in.st_dev == out.st_dev &&
        in.st_ino == out.st_ino) {
        return true;
    }
    return resolved(input) == resolved(output);
}

}  // namespace play
