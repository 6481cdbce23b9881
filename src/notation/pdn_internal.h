// What the PDN reader, replay and writer share among themselves.
#pragma once

#include <string>

namespace notation {

// The bytes as UTF-8: unchanged when they are valid UTF-8, else taken as
// Latin-1 and converted.
std::string as_utf8(const std::string& bytes);

}  // namespace notation
