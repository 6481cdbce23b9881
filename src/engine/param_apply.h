// Setting one engine parameter by its letter, as the parameter editor, the
// parameter test and the command line do.
#pragma once

#include <cstdint>

namespace engine {

// Stores value in the parameter of letter (A..Z, either case): O refills
// the noise table, R reseeds the random generator, T is widened to 32 bits;
// letters without a parameter and digits change nothing. Returns 1 when
// the letter names a parameter (or R), else 0.
int16_t apply_parameter(int16_t letter, int16_t value);

// 1 when apply_parameter would take the letter (either case), else 0.
int16_t parameter_letter(int16_t letter);

}  // namespace engine
