// The web backend's key table: browser key events to the PC codes the
// window backend gives for the same keys.
#include "platform/web_keys.h"

#include <gtest/gtest.h>

namespace {

using platform::pc_keys::KeyKind;
using platform::pc_keys::PcKey;
using platform::web_keys::map_key;
using platform::web_keys::MOD_ALT;
using platform::web_keys::MOD_ALT_GRAPH;
using platform::web_keys::MOD_CTRL;

constexpr KeyKind NONE = KeyKind::None;
constexpr KeyKind CHR = KeyKind::Char;
constexpr KeyKind EXT = KeyKind::Extended;

struct KeyCase {
    const char* key;
    const char* code;
    int modifiers;
    KeyKind kind;
    uint8_t pc;
};

const KeyCase KEY_CASES[] = {
    {"Enter", "Enter", 0, CHR, 13},
    {"Enter", "NumpadEnter", 0, CHR, 13},
    {"Escape", "Escape", 0, CHR, 27},
    {"Backspace", "Backspace", 0, CHR, 8},
    {"Tab", "Tab", 0, CHR, 9},
    {"F1", "F1", 0, EXT, 59},
    {"F10", "F10", 0, EXT, 68},
    {"F5", "F5", MOD_CTRL, EXT, 63},  // the function key, not a CTRL letter
    {"ArrowUp", "ArrowUp", 0, EXT, 72},
    {"PageDown", "PageDown", 0, EXT, 81},
    {"Delete", "Delete", 0, EXT, 83},
    // The keypad: the digit with NumLock on, the cursor key on its cap off.
    {"7", "Numpad7", 0, CHR, '7'},
    {"Home", "Numpad7", 0, EXT, 71},
    {"Clear", "Numpad5", 0, EXT, 76},
    {"ArrowDown", "Numpad2", 0, EXT, 80},
    {",", "NumpadDecimal", 0, CHR, '.'},
    {"Delete", "NumpadDecimal", 0, EXT, 83},
    {"+", "NumpadAdd", 0, CHR, '+'},
    // Letters: typed as their character; CTRL gives 1..26, Alt the scan code.
    {"a", "KeyA", 0, CHR, 'a'},
    {"B", "KeyB", 0, CHR, 'B'},
    {"f", "KeyF", MOD_CTRL, CHR, 6},
    {"F", "KeyF", MOD_CTRL, CHR, 6},
    {"z", "KeyZ", MOD_CTRL, CHR, 26},
    {"x", "KeyX", MOD_ALT, EXT, 45},
    {"\xd1\x81", "KeyC", MOD_CTRL, CHR, 3},  // a Cyrillic layout: CTRL-C where the C is
    // AltGr types characters.
    {"@", "KeyQ", MOD_CTRL | MOD_ALT | MOD_ALT_GRAPH, CHR, '@'},
    {" ", "Space", 0, CHR, 32},
    {"#", "Digit3", 0, CHR, '#'},
    {"\xc3\xa9", "Digit2", 0, CHR, 0x82},  // é in code page 437
    {"\xe2\x82\xac", "KeyE", 0, NONE, 0},  // the euro sign: the PC set has none
    {"Shift", "ShiftLeft", 0, NONE, 0},
    {"Dead", "BracketLeft", 0, NONE, 0},
    {"1", "Digit1", MOD_CTRL, NONE, 0},
};

TEST(WebKeys, MapsBrowserKeysToPcCodes) {
    for (const KeyCase& c : KEY_CASES) {
        const PcKey got = map_key(c.key, c.code, c.modifiers);
        EXPECT_EQ(got.kind, c.kind) << c.key << " " << c.code << " " << c.modifiers;
        if (c.kind != NONE) {
            EXPECT_EQ(got.code, c.pc) << c.key << " " << c.code << " " << c.modifiers;
        }
    }
}

}  // namespace
