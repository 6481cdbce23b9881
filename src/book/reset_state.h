// Every record of the opening book put back as the program starts, for
// tests and tools.
#pragma once

namespace book {

// The built-in book in use, no book loaded, "sbook.txt" as the file name,
// no probe answer, the reader closed and no notices installed. The area
// start-up reserves is kept.
void reset_state();

}  // namespace book
