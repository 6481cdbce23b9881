// Browser key events to the PC keyboard codes of console_input.
#include "platform/web_keys.h"

#include "platform/key_text.h"

namespace platform::web_keys {

namespace {

constexpr PcKey character(uint8_t code) {
    return {KeyKind::Char, code};
}
constexpr PcKey extended(uint8_t scan) {
    return {KeyKind::Extended, scan};
}

struct NamedKey {
    std::string_view name;
    PcKey pc;
};

// Keys by their key value, whatever the modifiers.
constexpr NamedKey NAMED_KEYS[] = {
    {"Enter", character(13)},     {"Escape", character(27)},   {"Backspace", character(8)},
    {"Tab", character(9)},        {"F1", extended(59)},        {"F2", extended(60)},
    {"F3", extended(61)},         {"F4", extended(62)},        {"F5", extended(63)},
    {"F6", extended(64)},         {"F7", extended(65)},        {"F8", extended(66)},
    {"F9", extended(67)},         {"F10", extended(68)},       {"F11", extended(133)},
    {"F12", extended(134)},       {"ArrowUp", extended(72)},   {"ArrowLeft", extended(75)},
    {"ArrowRight", extended(77)}, {"ArrowDown", extended(80)}, {"Home", extended(71)},
    {"End", extended(79)},        {"PageUp", extended(73)},    {"PageDown", extended(81)},
    {"Insert", extended(82)},     {"Delete", extended(83)},
};

// The keypad by physical key: the character it types with NumLock on and
// the scan code of the cursor key on its cap.
struct KeypadKey {
    std::string_view code;
    uint8_t character;
    uint8_t scan;
};

constexpr KeypadKey KEYPAD[] = {
    {"Numpad0", '0', 82}, {"Numpad1", '1', 79}, {"Numpad2", '2', 80},       {"Numpad3", '3', 81},
    {"Numpad4", '4', 75}, {"Numpad5", '5', 76}, {"Numpad6", '6', 77},       {"Numpad7", '7', 71},
    {"Numpad8", '8', 72}, {"Numpad9", '9', 73}, {"NumpadDecimal", '.', 83},
};

constexpr NamedKey KEYPAD_SIGNS[] = {
    {"NumpadEnter", character(13)},     {"NumpadAdd", character('+')},
    {"NumpadSubtract", character('-')}, {"NumpadMultiply", character('*')},
    {"NumpadDivide", character('/')},
};

// The one Unicode character of a key value, or 0 when it names a key
// ("Shift", "Dead") rather than typing a character.
uint32_t single_character(std::string_view key) {
    if (key.empty() || key.size() > 4) return 0;
    std::string_view::size_type length = key.size();
    char text[5] = {};
    key.copy(text, length);
    const char* p = text;
    const uint32_t code_point = key_text::next_utf8(p);
    return *p == 0 ? code_point : 0;
}

// The letter a CTRL or Alt combination is made with: the key value when it
// is a Latin letter, else the physical key ("KeyQ"), as layouts whose letters
// are not Latin still have CTRL-C where the C is.
char combination_letter(std::string_view key, std::string_view code) {
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'))) {
        return static_cast<char>(key[0] | 0x20);
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] | 0x20);
    }
    return 0;
}

PcKey keypad_key(std::string_view key, std::string_view code) {
    for (const KeypadKey& k : KEYPAD) {
        if (k.code != code) continue;
        const uint32_t typed = single_character(key);
        return typed == k.character || (k.character == '.' && typed == ',') ? character(k.character)
                                                                            : extended(k.scan);
    }
    for (const NamedKey& k : KEYPAD_SIGNS) {
        if (k.name == code) return k.pc;
    }
    return {};
}

}  // namespace

PcKey map_key(std::string_view key, std::string_view code, int modifiers) {
    if (code.substr(0, 6) == "Numpad") return keypad_key(key, code);
    for (const NamedKey& k : NAMED_KEYS) {
        if (k.name == key) return k.pc;
    }
    const bool alt_graph = (modifiers & MOD_ALT_GRAPH) != 0;
    if (!alt_graph && (modifiers & (MOD_CTRL | MOD_ALT))) {
        const char letter = combination_letter(key, code);
        if (letter == 0) return {};
        if (modifiers & MOD_CTRL) return character(static_cast<uint8_t>(letter - 'a' + 1));
        return extended(key_text::letter_scan_code(letter));
    }
    if (const uint8_t ch = key_text::cp437_from_unicode(single_character(key)))
        return character(ch);
    return {};
}

}  // namespace platform::web_keys
