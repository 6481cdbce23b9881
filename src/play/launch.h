// The binary's front door: options, help and version, the backend run and
// its start-up errors.
#pragma once

namespace play {

// "tavro perft ...", "think ...", "match ..." and "pdn ..." are the tools
// (move counts, one search of a given position, engine matches, PDN files);
// --help or -h after a tool's name prints its help with status 0. Otherwise
// returns the exit status: 0 for help and version, 2 for bad options or a
// backend that cannot start, otherwise the program's own.
int launch(int argc, char** argv);

// One tool's run (think, perft, pdn, match) with its status; memory running
// out anywhere in it ends it with "tavro NAME: out of memory" on stderr and
// status 1.
int run_tool(const char* name, int (*run)(int argc, char** argv), int argc, char** argv);

}  // namespace play
