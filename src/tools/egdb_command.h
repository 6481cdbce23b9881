// The `tavro egdb` command line: builds, probes, counts and checks the
// endgame database, and prints its build plan for a scheduler.
#pragma once

namespace tools {

// argv[1] is "egdb". Returns the exit status: 0 done, 1 a failed build or
// check, 2 a bad command line.
int egdb_command(int argc, char** argv);

// `tavro egdb --help`: the usage and each option.
const char* egdb_help();

}  // namespace tools
