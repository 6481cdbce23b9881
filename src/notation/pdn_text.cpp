// Character sets at the edge of PDN: Latin-1 or UTF-8 from the file, code
// page 437 for the program's own comment.
#include <cstdint>
#include <optional>
#include <string>

#include "notation/pdn.h"
#include "notation/pdn_internal.h"
#include "platform/charset.h"

namespace notation {

namespace charset = platform::charset;

std::string as_utf8(const std::string& bytes) {
    if (charset::is_utf8(bytes)) return bytes;
    std::string out;
    for (const char c : bytes) charset::append_utf8(out, static_cast<uint8_t>(c));  // Latin-1
    return out;
}

// Bytes below 128 are ASCII here, controls included, not the PC's symbols.
std::string cp437_to_utf8(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t b = static_cast<uint8_t>(*p);
        charset::append_utf8(out, b < 0x80 ? b : charset::cp437_unicode[b]);
    }
    return out;
}

// Each byte of a malformed sequence becomes one '?'.
std::string utf8_to_cp437(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const charset::Utf8Char c = charset::decode_utf8(std::string_view(text).substr(i));
        if (!c.valid) {
            ++i;
            out += '?';
            continue;
        }
        i += c.length;
        if (c.code_point < 0x80) {
            out += static_cast<char>(c.code_point);
            continue;
        }
        const std::optional<uint8_t> byte = charset::cp437_byte(c.code_point);
        out += byte && *byte >= 0x80 ? static_cast<char>(*byte) : '?';
    }
    return out;
}

}  // namespace notation
