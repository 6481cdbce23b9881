// Whether two file names lead to one file, so that an output never
// overwrites an input.
#pragma once

#include <string>

namespace tools {

// True when both exist and are one file (the same device and inode: a link,
// another spelling), or when both name the same path once resolved.
bool same_file(const std::string& a, const std::string& b);

}  // namespace tools
