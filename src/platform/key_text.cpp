// Typed text to the PC's characters: the code page 437 byte of a typed
// Unicode character, shared by the window and the web backends.
#include "platform/key_text.h"

namespace platform::key_text {

namespace {

// PC scan codes of the letters a..z, for Alt+letter.
constexpr uint8_t LETTER_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

// Printable ASCII and the Latin-1 characters the code page holds from 128
// up: what a keyboard layout types. The code page's other symbols (box
// drawing, Greek) are no keys, and neither are the symbols of the control
// codes (§ and ¶ would type CTRL-U and CTRL-T).
uint8_t cp437_from_unicode(uint32_t code_point) {
    if (code_point >= 32 && code_point <= 126) {
        return static_cast<uint8_t>(code_point);
    }
    if (code_point >= 0xA0 && code_point <= 0xFF) {
        const std::optional<uint8_t> byte = charset::cp437_byte(code_point);
        return byte && *byte >= 0x80 ? *byte : 0;
    }
    return 0;
}

uint8_t letter_scan_code(char letter) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return 0;
    return LETTER_SCAN[letter - 'a'];
}

}  // namespace platform::key_text
