// The window backend's key table: SDL key presses and typed text to PC codes.
#if __has_include(<SDL.h>)

#include "platform/sdl_keys.h"

#include <gtest/gtest.h>

namespace {

using platform::pc_keys::KeyKind;
using platform::pc_keys::PcKey;
using platform::sdl_keys::map_key;

constexpr KeyKind NONE = KeyKind::None;
constexpr KeyKind CHR = KeyKind::Char;
constexpr KeyKind EXT = KeyKind::Extended;

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    uint16_t mod;
    KeyKind kind;
    uint8_t code;
};

constexpr uint16_t NUM = KMOD_NUM;

const KeyCase KEY_CASES[] = {
    {"enter", SDLK_RETURN, 0, CHR, 13},
    {"escape", SDLK_ESCAPE, 0, CHR, 27},
    {"backspace", SDLK_BACKSPACE, 0, CHR, 8},
    {"tab", SDLK_TAB, 0, CHR, 9},
    {"F1", SDLK_F1, 0, EXT, 59},
    {"F7", SDLK_F7, 0, EXT, 65},
    {"F10", SDLK_F10, 0, EXT, 68},
    {"F11", SDLK_F11, 0, EXT, 133},
    {"F12", SDLK_F12, 0, EXT, 134},
    {"up", SDLK_UP, 0, EXT, 72},
    {"left", SDLK_LEFT, 0, EXT, 75},
    {"right", SDLK_RIGHT, 0, EXT, 77},
    {"down", SDLK_DOWN, 0, EXT, 80},
    {"home", SDLK_HOME, 0, EXT, 71},
    {"end", SDLK_END, 0, EXT, 79},
    {"page up", SDLK_PAGEUP, 0, EXT, 73},
    {"page down", SDLK_PAGEDOWN, 0, EXT, 81},
    {"insert", SDLK_INSERT, 0, EXT, 82},
    {"delete", SDLK_DELETE, 0, EXT, 83},
    {"shifted arrow stays an arrow", SDLK_UP, KMOD_LSHIFT, EXT, 72},
    // Control letters: CTRL-C is an ordinary key.
    {"ctrl-a", SDLK_a, KMOD_LCTRL, CHR, 1},
    {"ctrl-c", SDLK_c, KMOD_RCTRL, CHR, 3},
    {"ctrl-p", SDLK_p, KMOD_LCTRL, CHR, 16},
    {"ctrl-z", SDLK_z, KMOD_LCTRL | NUM, CHR, 26},
    // Alt+letter: the letter's scan code.
    {"alt-q", SDLK_q, KMOD_LALT, EXT, 16},
    {"alt-a", SDLK_a, KMOD_LALT, EXT, 30},
    {"alt-m", SDLK_m, KMOD_LALT | KMOD_LSHIFT, EXT, 50},
    {"right alt is AltGr: text", SDLK_q, KMOD_RALT, NONE, 0},
    {"alt-z", SDLK_z, KMOD_LALT, EXT, 44},
    // Plain printable keys come from the text input events instead.
    {"plain letter", SDLK_a, 0, NONE, 0},
    {"shifted letter", SDLK_a, KMOD_LSHIFT, NONE, 0},
    {"space", SDLK_SPACE, 0, NONE, 0},
    {"digit", SDLK_5, 0, NONE, 0},
    {"modifier alone", SDLK_LSHIFT, KMOD_LSHIFT, NONE, 0},
    // The keypad with NumLock off: the cursor keys' scan codes.
    {"kp1 off", SDLK_KP_1, 0, EXT, 79},
    {"kp2 off", SDLK_KP_2, 0, EXT, 80},
    {"kp3 off", SDLK_KP_3, 0, EXT, 81},
    {"kp4 off", SDLK_KP_4, 0, EXT, 75},
    {"kp5 off", SDLK_KP_5, 0, EXT, 76},
    {"kp6 off", SDLK_KP_6, 0, EXT, 77},
    {"kp7 off", SDLK_KP_7, 0, EXT, 71},
    {"kp8 off", SDLK_KP_8, 0, EXT, 72},
    {"kp9 off", SDLK_KP_9, 0, EXT, 73},
    {"kp0 off", SDLK_KP_0, 0, EXT, 82},
    {"kp. off", SDLK_KP_PERIOD, 0, EXT, 83},
    // With NumLock on: digits and the point.
    {"kp0 on", SDLK_KP_0, NUM, CHR, '0'},
    {"kp1 on", SDLK_KP_1, NUM, CHR, '1'},
    {"kp5 on", SDLK_KP_5, NUM, CHR, '5'},
    {"kp9 on", SDLK_KP_9, NUM, CHR, '9'},
    {"kp. on", SDLK_KP_PERIOD, NUM, CHR, '.'},
    // Keys NumLock does not switch.
    {"kp enter", SDLK_KP_ENTER, 0, CHR, 13},
    {"kp enter on", SDLK_KP_ENTER, NUM, CHR, 13},
    {"kp plus", SDLK_KP_PLUS, 0, CHR, '+'},
    {"kp minus", SDLK_KP_MINUS, NUM, CHR, '-'},
    {"kp times", SDLK_KP_MULTIPLY, 0, CHR, '*'},
    {"kp divide", SDLK_KP_DIVIDE, NUM, CHR, '/'},
};

TEST(SdlKeys, KeyPressesGiveTheirPcCodes) {
    for (const KeyCase& c : KEY_CASES) {
        const PcKey got = map_key(c.key, c.mod);
        EXPECT_EQ(got.kind, c.kind) << c.name;
        EXPECT_EQ(got.code, c.code) << c.name;
    }
}

TEST(SdlKeys, KeypadKeysAreTakenByPosition) {
    using platform::sdl_keys::keypad_keycode;
    // A layout may report a keypad key as the cursor key on its cap.
    EXPECT_EQ(keypad_keycode(SDL_SCANCODE_KP_7, SDLK_HOME), SDLK_KP_7);
    EXPECT_EQ(keypad_keycode(SDL_SCANCODE_KP_PERIOD, SDLK_DELETE), SDLK_KP_PERIOD);
    EXPECT_EQ(keypad_keycode(SDL_SCANCODE_KP_ENTER, SDLK_RETURN), SDLK_KP_ENTER);
    EXPECT_EQ(keypad_keycode(SDL_SCANCODE_HOME, SDLK_HOME), SDLK_HOME);
}

TEST(SdlKeys, TypedTextKeepsWhatCodePage437Holds) {
    using platform::sdl_keys::cp437_from_unicode;
    const struct {
        uint32_t code_point;
        uint8_t cp437;
    } cases[] = {
        {' ', 32},    {'a', 'a'}, {'~', '~'}, {0x7F, 0},  // DEL is no typed character
        {0x1B, 0},                                        // nor is a control code
        {0xE9, 0x82},                                     // é
        {0xC7, 0x80},                                     // Ç
        {0xFC, 0x81},                                     // ü
        {0xFF, 0x98},                                     // ÿ
        {0xDF, 0xE1},                                     // ß
        {0xA3, 0x9C},                                     // £
        {0xB0, 0xF8},                                     // °
        {0xF7, 0xF6},                                     // ÷
        {0xD1, 0xA5},                                     // Ñ
        {0xA0, 0xFF},                                     // no-break space
        {0xA9, 0},                                        // © is not in the set
        {0xC0, 0},                                        // nor is À
        {0x20AC, 0},                                      // €
        {0x3B1, 0},  // α is a glyph of the set but no Latin-1 key
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_from_unicode(c.code_point), c.cp437) << std::hex << c.code_point;
    }
}

TEST(SdlKeys, Utf8DecodingStepsCharacterByCharacter) {
    using platform::sdl_keys::next_utf8;
    const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(next_utf8(text), 'a');
    EXPECT_EQ(next_utf8(text), 0xE9u);
    EXPECT_EQ(next_utf8(text), 0x20ACu);
    EXPECT_EQ(next_utf8(text), 0x1F600u);
    EXPECT_EQ(next_utf8(text), 0u);
    EXPECT_EQ(next_utf8(text), 0u);  // stays at the end

    const char* broken =
        "\xC3"
        "a\x80";
    EXPECT_EQ(next_utf8(broken), 0xFFFDu);  // lead byte without its follower
    EXPECT_EQ(next_utf8(broken), 'a');
    EXPECT_EQ(next_utf8(broken), 0xFFFDu);  // stray follower
    EXPECT_EQ(next_utf8(broken), 0u);
}

}  // namespace

#endif
