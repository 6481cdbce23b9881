// Every record of the rules put back as the program starts, for tests and
// tools that run one game after another in one process.
#pragma once

namespace rules {

// The variant (8 by 8, 12 men, Normal rules), the board before setup_board
// lays it out, the piece and move lists, the counts and bits, the game
// record and its counters, and the fault and display hooks (none installed).
void reset_state();

}  // namespace rules
