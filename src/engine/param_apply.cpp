// The letter-to-parameter table of the engine settings.
#include "engine/param_apply.h"

#include "engine/eval_noise.h"
#include "engine/params.h"
#include "engine/random.h"

namespace engine {

static int16_t* parameter_of(int16_t letter) {
    EngineParams& p = params;
    switch (letter) {
        case 'A':
            return &p.best_line_length;
        case 'B':
            return &p.book_on;
        case 'C':
            return &p.hash_depth;
        case 'D':
            return &p.endgame_rules;
        case 'F':
            return &p.forward_prune;
        case 'G':
            return &p.double_gen;
        case 'I':
            return &p.iq_level;
        case 'K':
            return &p.killer_on;
        case 'M':
            return &p.man_value;
        case 'N':
            return &p.king_value;
        case 'P':
            return &p.deep_scan;
        case 'S':
            return &p.short_lookahead;
        case 'V':
            return &p.varied_play;
        case 'W':
            return &p.window_size;
        case 'Z':
            return &p.test_depth;
        default:
            return nullptr;
    }
}

int16_t apply_parameter(int16_t letter, int16_t value) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<int16_t>(letter - 32);
    if (letter == 'O') {
        params.noise_level = value;
        fill_eval_noise();
        return 1;
    }
    if (letter == 'R') {
        seed_random(static_cast<uint16_t>(value));
        return 1;
    }
    if (letter == 'T') {
        params.time_per_move = value;
        return 1;
    }
    int16_t* p = parameter_of(letter);
    if (p == nullptr) return 0;
    *p = value;
    return 1;
}

int16_t parameter_letter(int16_t letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<int16_t>(letter - 32);
    if (letter == 'O' || letter == 'R' || letter == 'T') return 1;
    return parameter_of(letter) != nullptr ? 1 : 0;
}

}  // namespace engine
