// The `tavro think` command line: searches one position given as FEN with
// the real engine and prints the move found on one line.
#pragma once

namespace tools {

// argv[1] is "think". Returns the exit status: 0 done, 2 bad arguments.
int think_command(int argc, char** argv);

// `tavro think --help`: the usage, each option, and what the line says.
const char* think_help();

}  // namespace tools
