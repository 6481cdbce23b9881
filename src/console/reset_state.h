// Every record of the console put back as the program starts, for tests and
// tools.
#pragma once

namespace console {

// The output channel (to the screen, with no file buffer until start-up
// gives it one again), the text position, the last key, the file status and
// reader (any file it had open is forgotten, not closed), the listing's
// settings and the trace listing's options.
void reset_state();

}  // namespace console
