// The `tavro perft` command line: counts the complete moves from the
// initial position of a chosen variant, depth by depth or per root move.
#pragma once

namespace tools {

// argv[1] is "perft". Returns the exit status: 0 done, 2 bad arguments.
int perft_command(int argc, char** argv);

// `tavro perft --help`: the usage and each option.
const char* perft_help();

}  // namespace tools
