// Telling whether two names lead to one file.
#include "tools/same_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace tools {

namespace {

std::filesystem::path resolved(const std::string& name) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    if (error) return name;
    const std::filesystem::path path = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : path;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa = {};
    struct stat sb = {};
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return resolved(a) == resolved(b);
}

}  // namespace tools
