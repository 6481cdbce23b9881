// A 32-bit linear congruential generator yielding its upper 15 bits.
#include "engine/random.h"

namespace engine {

void seed_random(uint16_t seed) {
    random_state.state = seed;
}

int16_t random_draw(RandomState& r) {
    // The low bits of an LCG cycle quickly; bits 16..30 are the usable ones.
    r.state = r.state * 1103515245u + 12345u;
    return static_cast<int16_t>((r.state >> 16) & 0x7FFF);
}

int16_t random_draw() {
    return random_draw(random_state);
}

}  // namespace engine
