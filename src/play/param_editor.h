// The parameter editor of the "/" command, and the direct setting of one
// parameter that the parameter test uses before every move.
#pragma once

#include <cstdint>

namespace play {

// letter > 0: sets that parameter (A..Z) to value, bounded as
// bounded_parameter says, with no screen output. letter <= 0: the
// interactive editor on a cleared screen, until ESC or Enter at its key
// prompt or ESC at its value prompt.
void alter_parameter(int16_t letter, int16_t value);

// The editor's key prompt on one read_key code: a capital letter or digit
// chosen (small letters are raised), KEY_LEAVE for ESC or Enter, or 0 for a
// key it ignores.
int16_t editor_choice(int16_t key);

constexpr int16_t KEY_LEAVE = -2;

}  // namespace play
