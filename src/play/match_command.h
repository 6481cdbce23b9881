// The `tavro match` command line: games between two settings of the engine
// on every core, from fair openings, with Elo, LOS and an optional SPRT,
// every game written as PDN.
#pragma once

namespace play {

// argv[1] is "match". Returns the exit status: 0 done, 2 bad arguments.
int match_command(int argc, char** argv);

}  // namespace play
