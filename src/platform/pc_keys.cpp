// The PC codes of the keys both key tables share, and their way into the
// keyboard queue.
#include "platform/pc_keys.h"

#include "platform/backend.h"
#include "platform/key_text.h"

namespace platform::pc_keys {

namespace {

// By Key, in its order.
constexpr PcKey KEY_CODES[] = {
    character(13),  character(27),  character(8),   character(9),    // Enter .. Tab
    extended(59),   extended(60),   extended(61),   extended(62),    // F1 .. F4
    extended(63),   extended(64),   extended(65),   extended(66),    // F5 .. F8
    extended(67),   extended(68),   extended(133),  extended(134),   // F9 .. F12
    extended(72),   extended(75),   extended(77),   extended(80),    // Up, Left, Right, Down
    extended(71),   extended(79),   extended(73),   extended(81),    // Home, End, PgUp, PgDn
    extended(82),   extended(83),                                    // Insert, Delete
    character('+'), character('-'), character('*'), character('/'),  // the keypad's signs
};
static_assert(sizeof KEY_CODES / sizeof KEY_CODES[0] == static_cast<int>(Key::KeypadDivide) + 1);

struct KeypadCap {
    uint8_t character;
    uint8_t scan;  // of the cursor key on the cap
};

// By keypad position: the digits 0 to 9, then the point.
constexpr KeypadCap KEYPAD[] = {
    {'0', 82}, {'1', 79}, {'2', 80}, {'3', 81}, {'4', 75}, {'5', 76},
    {'6', 77}, {'7', 71}, {'8', 72}, {'9', 73}, {'.', 83},
};
static_assert(sizeof KEYPAD / sizeof KEYPAD[0] == KEYPAD_POINT + 1);

}  // namespace

PcKey code_of(Key key) {
    return KEY_CODES[static_cast<int>(key)];
}

uint8_t keypad_character(int keypad) {
    return KEYPAD[keypad].character;
}

PcKey keypad_code(int keypad, bool num_lock) {
    const KeypadCap& cap = KEYPAD[keypad];
    return num_lock ? character(cap.character) : extended(cap.scan);
}

PcKey ctrl_letter(char letter) {
    return character(static_cast<uint8_t>(letter - 'a' + 1));
}

PcKey alt_letter(char letter) {
    return extended(key_text::letter_scan_code(letter));
}

bool push(PcKey key) {
    if (key.kind == KeyKind::None) return false;
    if (key.kind == KeyKind::Char) {
        push_key(key.code);
    } else {
        push_extended_key(key.code);
    }
    return true;
}

}  // namespace platform::pc_keys
