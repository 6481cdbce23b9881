// The keyboard poll and the wait for one key.
#include "console/text.h"
#include "engine/search_hooks.h"
#include "platform/platform.h"

namespace console {

KeyboardState keyboard;

int16_t read_key() {
    uint8_t ch = 0;
    if (!platform::console_input(ch)) {
        return 0;
    }
    // A 0 announces an extended key; its scan code is the next poll's answer.
    return ch == 0 ? int16_t{-1} : static_cast<int16_t>(ch);
}

int16_t read_whole_key() {
    const int16_t key = read_key();
    // The scan code waits right behind its prefix.
    return key == -1 ? read_key() : key;
}

int16_t read_key_kept() {
    const int16_t key = read_key();
    keyboard.last_key = key;
    return key;
}

void install_search_keys() {
    engine::search_hooks.read_key = read_key_kept;
}

int16_t wait_key() {
    int16_t key = 0;
    do {
        key = read_whole_key();
    } while (key < 1);
    return key;
}

int16_t wait_choice(const char* keys) {
    for (;;) {
        const int16_t key = wait_key();
        keyboard.last_key = key;
        if (key == 27 || char_index(keys, key) >= 0) return key;
    }
}

}  // namespace console
