// The table of random offsets added to leaf scores, refilled whenever the
// noise level (parameter O) is set.
#pragma once

#include <cstdint>

namespace engine {

constexpr int EVAL_NOISE_SIZE = 1024;

struct EvalNoise {
    int16_t offsets[EVAL_NOISE_SIZE];
};

extern EvalNoise eval_noise;

// Fills the table from the random generator according to noise_level:
// positive v gives +/- the product of two draws mod v, negative v a flat
// spread of -(|v| - 1)..|v| - 1, and 0 an all-zero table.
void fill_eval_noise();

}  // namespace engine
