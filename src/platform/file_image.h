// The 16-bit words of a file image: little-endian, as the saved games and
// the binary books hold them on disk, whatever the host's byte order.
#pragma once

#include <cstdint>

namespace platform {

// Word k of a file image.
inline int16_t image_word(const uint8_t* bytes, int k) {
    return static_cast<int16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
}
inline void set_image_word(uint8_t* bytes, int k, int16_t value) {
    const uint16_t bits = static_cast<uint16_t>(value);
    bytes[2 * k] = static_cast<uint8_t>(bits & 0xFF);
    bytes[2 * k + 1] = static_cast<uint8_t>(bits >> 8);
}

}  // namespace platform
