// Every record of play control put back as the program starts, for tests.
#pragma once

namespace play {

// The main loop's, the human move entry's and the parameter test match's
// records.
void reset_state();

}  // namespace play
