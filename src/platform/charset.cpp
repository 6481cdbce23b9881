// Code page 437 by Unicode meaning, and strict UTF-8 decoding and encoding:
// the one place the text dump, typed text and PDN text convert characters.
#include "platform/charset.h"

namespace platform::charset {

// The code page as the PC shows it. tools/make_font.py reads the hex values
// between the braces, so the table keeps this plain form.
const uint16_t cp437_unicode[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

std::optional<uint8_t> cp437_byte(uint32_t code_point) {
    for (int b = 0; b < 256; ++b) {
        if (cp437_unicode[b] == code_point) return static_cast<uint8_t>(b);
    }
    return std::nullopt;
}

namespace {

// What a lead byte starts: the length of its sequence (0 when it starts
// none) and the range its second byte must fall in. The narrowed ranges
// after E0, ED, F0 and F4 are what rule out overlong forms, surrogates and
// code points above U+10FFFF; later bytes may be any continuation byte.
struct Lead {
    size_t length;
    uint8_t low;
    uint8_t high;
};

Lead lead_of(uint8_t b) {
    if (b < 0x80) return {1, 0, 0};
    if (b < 0xC2) return {0, 0, 0};  // a continuation byte, or an overlong two-byte lead
    if (b < 0xE0) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b < 0xF0) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b < 0xF4) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

Utf8Char decode_utf8(std::string_view text) {
    if (text.empty()) return {REPLACEMENT, 0, false};
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const Lead lead = lead_of(byte(0));
    if (lead.length == 0) return {REPLACEMENT, 1, false};
    if (lead.length == 1) return {byte(0), 1, true};
    uint32_t code_point = byte(0) & (0x7Fu >> lead.length);
    for (size_t i = 1; i < lead.length; ++i) {
        const uint8_t low = i == 1 ? lead.low : 0x80;
        const uint8_t high = i == 1 ? lead.high : 0xBF;
        if (i >= text.size() || byte(i) < low || byte(i) > high) return {REPLACEMENT, i, false};
        code_point = code_point << 6 | (byte(i) & 0x3Fu);
    }
    return {code_point, lead.length, true};
}

uint32_t next_utf8(const char*& text) {
    if (*text == '\0') return 0;
    size_t available = 1;  // no sequence is longer than 4 bytes, nor runs past the NUL
    while (available < 4 && text[available] != '\0') ++available;
    const Utf8Char c = decode_utf8(std::string_view(text, available));
    text += c.length;
    return c.code_point;
}

bool is_utf8(std::string_view text) {
    while (!text.empty()) {
        const Utf8Char c = decode_utf8(text);
        if (!c.valid) return false;
        text.remove_prefix(c.length);
    }
    return true;
}

void append_utf8(std::string& out, uint32_t code_point) {
    if ((code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF)
        code_point = REPLACEMENT;
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
        return;
    }
    // The continuation bytes after the lead, and the lead's marking bits.
    const int more = code_point < 0x800 ? 1 : code_point < 0x10000 ? 2 : 3;
    static constexpr uint8_t LEAD_MARK[4] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(LEAD_MARK[more] | code_point >> (6 * more));
    for (int k = more - 1; k >= 0; --k) {
        out += static_cast<char>(0x80 | (code_point >> (6 * k) & 0x3F));
    }
}

}  // namespace platform::charset
