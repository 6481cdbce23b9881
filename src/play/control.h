// Play control's shared state: the last key read by the intro, the main loop
// and the menu, which the outer cycle reads to decide whether to quit.
#pragma once

#include <cstdint>

namespace play {

struct PlayControl {
    int16_t last_key = 0;  // a read_key value; extended keys as their scan code
};

extern PlayControl control;

}  // namespace play
