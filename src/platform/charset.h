// Owns the program's character sets: code page 437 (the PC's) by Unicode
// meaning each way, and strict UTF-8 decoding and encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::charset {

// What each code page 437 byte shows, as a Unicode code point: 0x00 is
// blank, 0x01..0x1F and 0x7F are the PC's symbols, 0x20..0x7E are ASCII.
// tools/make_font.py reads this table to find the glyphs.
extern const uint16_t cp437_unicode[256];

// The code page 437 byte that shows the code point, or none. The symbols of
// 0x01..0x1F and 0x7F are found by their symbol (U+263A gives 0x01), not by
// the control code of the same number: callers that keep ASCII controls as
// they are test for ASCII first.
std::optional<uint8_t> cp437_byte(uint32_t code_point);

// What a malformed UTF-8 sequence decodes to.
constexpr uint32_t REPLACEMENT = 0xFFFD;

// One character decoded from UTF-8.
struct Utf8Char {
    uint32_t code_point = 0;  // REPLACEMENT when not valid
    size_t length = 0;        // the bytes it takes, at least 1 unless the text was empty
    bool valid = false;
};

// Decodes the character at the start of text. Only the shortest form of a
// code point up to U+10FFFF that is no surrogate is valid. Anything else (a
// stray continuation byte, a byte that starts no sequence, an overlong form,
// a surrogate, a code point above U+10FFFF, a sequence cut short) is not
// valid and gives REPLACEMENT with the length of the longest start of it that
// could still have begun a valid sequence (at least one byte), so decoding
// goes on at the first byte that did not fit. Empty text gives length 0.
Utf8Char decode_utf8(std::string_view text);

// Decodes the character at text, a NUL-terminated string, and steps past
// it; gives 0 at the terminating NUL (and stays there), REPLACEMENT for a
// malformed sequence.
uint32_t next_utf8(const char*& text);

// Whether the whole text is valid UTF-8.
bool is_utf8(std::string_view text);

// Appends the UTF-8 of the code point; a surrogate or a value above
// U+10FFFF is no character and appends REPLACEMENT.
void append_utf8(std::string& out, uint32_t code_point);

}  // namespace platform::charset
