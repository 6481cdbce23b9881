// Turning a key into the position of its answer in a text of answer keys.
#include "console/text.h"

namespace console {

int16_t char_index(const char* s, int16_t key) {
    const char wanted = static_cast<char>(key & 0xFF);
    for (int16_t i = 0; s[i] != '\0'; ++i) {
        if (s[i] == wanted) {
            return i;
        }
    }
    return -1;
}

}  // namespace console
