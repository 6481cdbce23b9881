// The `tavro match` command line: games between two settings of the engine
// on every core, from fair openings, with Elo, LOS and an optional SPRT,
// every game written as PDN.
#pragma once

namespace tools {

// argv[1] is "match". Returns the exit status: 0 done, 1 with faults or no
// game scored, 2 for bad arguments or output that cannot be written, 128 +
// the signal (SIGINT, SIGTERM, SIGHUP) that stopped it.
int match_command(int argc, char** argv);

}  // namespace tools
