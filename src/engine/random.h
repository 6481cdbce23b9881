// The program's one pseudo-random generator: 15-bit draws from a 16-bit seed.
//
// Seeded with 1 at start-up for the hash keys and the evaluation noise (so
// those are the same on every run), then reseeded from the clock for play;
// the engine parameter R reseeds it too.
#pragma once

#include <cstdint>

namespace engine {

struct RandomState {
    uint32_t state = 1;
};

// The game's generator: game_context's (engine/search_context.h), whose
// search draws from it at the root.
extern RandomState& random_state;

void seed_random(uint16_t seed);

// The next draw of r, 0..32767.
int16_t random_draw(RandomState& r);
// The next draw of random_state.
int16_t random_draw();

}  // namespace engine
