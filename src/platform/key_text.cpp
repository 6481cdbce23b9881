// Typed text to the PC's characters: UTF-8 decoding and the code page 437
// byte of a Unicode character, shared by the window and the web backends.
#include "platform/key_text.h"

namespace platform::key_text {

namespace {

// PC scan codes of the letters a..z, for Alt+letter.
constexpr uint8_t LETTER_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Latin-1 characters U+00A0..U+00FF that code page 437 holds, by its byte;
// 0 where it has none.
constexpr uint8_t LATIN1_TO_CP437[96] = {
    0xFF, 0xAD, 0x9B, 0x9C, 0,    0x9D, 0,    0,    0,    0,    0xA6, 0xAE, 0xAA, 0,    0,    0,
    0xF8, 0xF1, 0xFD, 0,    0,    0xE6, 0,    0xFA, 0,    0,    0xA7, 0xAF, 0xAC, 0xAB, 0,    0xA8,
    0,    0,    0,    0,    0x8E, 0x8F, 0x92, 0x80, 0,    0x90, 0,    0,    0,    0,    0,    0,
    0,    0xA5, 0,    0,    0,    0,    0x99, 0,    0,    0,    0,    0,    0x9A, 0,    0,    0xE1,
    0x85, 0xA0, 0x83, 0,    0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0,    0xA4, 0x95, 0xA2, 0x93, 0,    0x94, 0xF6, 0,    0x97, 0xA3, 0x96, 0x81, 0,    0,    0x98,
};

}  // namespace

uint8_t cp437_from_unicode(uint32_t code_point) {
    if (code_point >= 32 && code_point <= 126) {
        return static_cast<uint8_t>(code_point);
    }
    if (code_point >= 0xA0 && code_point <= 0xFF) {
        return LATIN1_TO_CP437[code_point - 0xA0];
    }
    return 0;
}

uint32_t next_utf8(const char*& text) {
    const auto lead = static_cast<uint8_t>(*text);
    if (lead == 0) {
        return 0;
    }
    ++text;
    if (lead < 0x80) {
        return lead;
    }
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || lead >= 0xF8) {
        return 0xFFFD;
    }
    uint32_t code_point = lead & (0x3F >> more);
    for (; more > 0; --more) {
        const auto next = static_cast<uint8_t>(*text);
        if ((next & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        code_point = (code_point << 6) | (next & 0x3F);
        ++text;
    }
    return code_point;
}

uint8_t letter_scan_code(char letter) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return 0;
    return LETTER_SCAN[letter - 'a'];
}

}  // namespace platform::key_text
