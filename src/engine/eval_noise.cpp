// Drawing the evaluation noise table.
#include "engine/eval_noise.h"

#include "engine/params.h"
#include "engine/random.h"

namespace engine {

EvalNoise eval_noise;

void fill_eval_noise() {
    const int v = params.noise_level;
    const int a = v == 0 ? 1 : (v < 0 ? -v : v);
    for (int i = 0; i < EVAL_NOISE_SIZE; ++i) {
        int b = random_draw() % a;
        if (v > 0) {
            b *= random_draw() % a;
        }
        if (random_draw() & 1) {
            b = -b;
        }
        // Levels above 182 can give products past 16 bits: saturate them.
        if (b > 32767) b = 32767;
        if (b < -32767) b = -32767;
        eval_noise.offsets[i] = static_cast<int16_t>(b);
    }
}

}  // namespace engine
