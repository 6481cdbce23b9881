// Character sets at the edge of PDN: Latin-1 or UTF-8 from the file, code
// page 437 for the program's own comment.
#include <cstdint>
#include <string>

#include "notation/pdn.h"
#include "notation/pdn_internal.h"

namespace engine {

namespace {

// Code page 437, bytes 128..255.
constexpr uint16_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

void append_utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of the UTF-8 sequence at text[i] (advancing i), or -1
// when the bytes there are not a well-formed sequence.
int32_t next_code_point(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b = byte(i);
    int length = b < 0x80             ? 1
                 : (b & 0xE0) == 0xC0 ? 2
                 : (b & 0xF0) == 0xE0 ? 3
                 : (b & 0xF8) == 0xF0 ? 4
                                      : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) return -1;
    int32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const uint8_t t = byte(i + static_cast<size_t>(k));
        if ((t & 0xC0) != 0x80) return -1;
        c = (c << 6) | (t & 0x3F);
    }
    static constexpr int32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    i += static_cast<size_t>(length);
    return c;
}

bool is_utf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        if (next_code_point(text, i) < 0) return false;
    }
    return true;
}

}  // namespace

std::string as_utf8(const std::string& bytes) {
    if (is_utf8(bytes)) return bytes;
    std::string out;
    for (const char c : bytes) append_utf8(out, static_cast<uint8_t>(c));  // Latin-1
    return out;
}

std::string cp437_to_utf8(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t b = static_cast<uint8_t>(*p);
        append_utf8(out, b < 0x80 ? b : CP437_HIGH[b - 0x80]);
    }
    return out;
}

std::string utf8_to_cp437(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const int32_t c = next_code_point(text, i);
        if (c < 0) {
            ++i;
            out += '?';
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            char mapped = '?';
            for (int k = 0; k < 128; ++k) {
                if (CP437_HIGH[k] == c) mapped = static_cast<char>(0x80 + k);
            }
            out += mapped;
        }
    }
    return out;
}

}  // namespace engine
