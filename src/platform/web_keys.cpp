// Browser key events to the PC keyboard codes of console_input.
#include "platform/web_keys.h"

#include "platform/key_text.h"
#include "platform/pc_keys.h"

namespace platform::web_keys {

namespace {

using pc_keys::Key;
using pc_keys::PcKey;

struct NamedKey {
    std::string_view name;
    Key key;
};

// Keys by their key value, whatever the modifiers.
constexpr NamedKey NAMED_KEYS[] = {
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F4", Key::F4},
    {"F5", Key::F5},
    {"F6", Key::F6},
    {"F7", Key::F7},
    {"F8", Key::F8},
    {"F9", Key::F9},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F12", Key::F12},
    {"ArrowUp", Key::Up},
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"ArrowDown", Key::Down},
    {"Home", Key::Home},
    {"End", Key::End},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
    {"Insert", Key::Insert},
    {"Delete", Key::Delete},
};

// The keypad keys NumLock does not switch, by physical key.
constexpr NamedKey KEYPAD_SIGNS[] = {
    {"NumpadEnter", Key::Enter},          {"NumpadAdd", Key::KeypadPlus},
    {"NumpadSubtract", Key::KeypadMinus}, {"NumpadMultiply", Key::KeypadMultiply},
    {"NumpadDivide", Key::KeypadDivide},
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

// The keypad position (pc_keys.h) of a physical key such as "Numpad7" or
// "NumpadDecimal"; -1 for the keys NumLock does not switch.
int keypad_position(std::string_view code) {
    if (code == "NumpadDecimal") return pc_keys::KEYPAD_POINT;
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9') {
        return code[6] - '0';
    }
    return -1;
}

PcKey keypad_key(std::string_view key, std::string_view code) {
    const int position = keypad_position(code);
    if (position >= 0) {
        // NumLock is on when the key types its character (a decimal comma on
        // the point key counts as the point).
        const uint32_t typed = single_character(key);
        const uint8_t own = pc_keys::keypad_character(position);
        return pc_keys::keypad_code(position, typed == own || (own == '.' && typed == ','));
    }
    for (const NamedKey& k : KEYPAD_SIGNS) {
        if (k.name == code) return pc_keys::code_of(k.key);
    }
    return {};
}

}  // namespace

PcKey map_key(std::string_view key, std::string_view code, int modifiers) {
    if (code.substr(0, 6) == "Numpad") return keypad_key(key, code);
    for (const NamedKey& k : NAMED_KEYS) {
        if (k.name == key) return pc_keys::code_of(k.key);
    }
    const bool alt_graph = (modifiers & MOD_ALT_GRAPH) != 0;
    if (!alt_graph && (modifiers & (MOD_CTRL | MOD_ALT))) {
        const char letter = combination_letter(key, code);
        if (letter == 0) return {};
        if (modifiers & MOD_CTRL) return pc_keys::ctrl_letter(letter);
        return pc_keys::alt_letter(letter);
    }
    if (const uint8_t ch = key_text::cp437_from_unicode(single_character(key)))
        return pc_keys::character(ch);
    return {};
}

}  // namespace platform::web_keys
