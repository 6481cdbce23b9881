// The parameter test's questions: the parameter to test and a value for
// each colour, then the start of the auto-play match that plays them
// against each other. The match itself is played by computer_move.
#pragma once

#include <cstdint>

namespace play {

// The "Z" command: asks on a cleared screen; ESC at any question leaves
// no match (test_letter 0). Returns 1 when a match was started: auto-play
// is on, the tally cleared, the book off and the first game set up with
// its first side to move; the main loop then plays it as the F3 command.
int16_t start_parameter_test();

}  // namespace play
