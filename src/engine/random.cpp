// A 32-bit linear congruential generator yielding its upper 15 bits.
#include "engine/random.h"

namespace engine {

RandomState random_state;

void seed_random(uint16_t seed) {
    random_state.state = seed;
}

int16_t random_draw() {
    // The low bits of an LCG cycle quickly; bits 16..30 are the usable ones.
    random_state.state = random_state.state * 1103515245u + 12345u;
    return static_cast<int16_t>((random_state.state >> 16) & 0x7FFF);
}

}  // namespace engine
