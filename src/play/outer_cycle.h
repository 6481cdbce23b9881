// The outer cycle of the program: the intro screen and the main loop in
// turn until ESC on the intro or CTRL-C anywhere.
#pragma once

namespace play {

void run_outer_cycle();

}  // namespace play
