// The program's body: start-up (retrace test, keys, noise, seed, mouse,
// memory, report, notice screen, graphics) and the shutdown to text mode.
#pragma once

namespace play {

// Runs the whole program on the platform; returns the exit status of a
// normal end. The out-of-memory exit leaves through platform::exit_program.
int run_program();

// Steps 1 to 5: retrace test, then the seed-1 tables, then the play seed.
void prepare_tables();

}  // namespace play
