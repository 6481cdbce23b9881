// The one set of engine parameters, at their defaults from program start,
// and the bounds on the values typed for them.
#include "engine/params.h"

namespace engine {

int16_t bounded_parameter(int16_t letter, int16_t value) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<int16_t>(letter - 32);
    switch (letter) {
        case 'A':
            return value > MAX_BEST_LINE_LENGTH ? MAX_BEST_LINE_LENGTH : value;
        case 'I':
            if (value < 0) return 0;
            return value > MAX_IQ_LEVEL ? MAX_IQ_LEVEL : value;
        case 'T':
            return value < 0 ? int16_t{0} : value;
        default:
            return value;
    }
}

const char* bounded_range(int16_t letter) {
    switch (letter & ~32) {
        case 'A':
            return "at most 15";
        case 'I':
            return "0 to 300";
        case 'T':
            return "0 or more";
        default:
            return "";
    }
}

}  // namespace engine
