// The program's body: start-up (retrace test, keys, noise, seed, mouse,
// memory, report, notice screen, graphics) and the shutdown to text mode.
#pragma once

namespace play {

// Runs the whole program on the platform; returns the exit status of a
// normal end. The out-of-memory exit leaves through platform::exit_program.
int run_program();

// Steps 1 to 5: retrace test, then the seed-1 tables, then the play seed.
void prepare_tables();

// The game's hooks into the rules and the engine: the moves, replays and
// results on the screen, the thinking on the panel, the keyboard watch in
// the search, the opening book and the trace listing of internal errors.
// Start-up installs them, and so do the tests that play as the game does.
void install_hooks();

}  // namespace play
