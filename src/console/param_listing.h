// The parameter listing: every engine parameter under its label, then the
// statistics of the last search.
#pragma once

namespace console {

// Writes the listing at the current output position, through the text
// channel (so to the screen, the printer or a file as the channel is set).
void show_parameters();

}  // namespace console
