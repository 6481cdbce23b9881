// Every subsystem's records put back as the program starts, in one call.
#pragma once

namespace play {

// The rules', the engine's, the book's, the console's, the screen's and play
// control's records, each through its own reset_state (see those for what
// each keeps: the tables and areas start-up builds or reserves once). The
// emulated PC underneath is reset apart, with its configuration
// (platform::reset_machine).
void reset_all_state();

}  // namespace play
