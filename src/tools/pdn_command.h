// The `tavro pdn` command line: checking PDN files game by game, and turning
// a PDN game into a saved game and back.
#pragma once

#include <string>

#include "notation/pdn.h"

namespace tools {

// argv[1] is "pdn". Returns the exit status: 0 done (every game legal), 1 a
// game has an illegal move or cannot be converted, 2 a file cannot be read
// or written, or bad arguments.
int pdn_command(int argc, char** argv);

// `tavro pdn --help`: the three commands and their options.
const char* pdn_help();

// "game N: ok, P plies, FEN" (the board's position) or
// "game N: error at ply K ("TEXT"): REASON".
std::string pdn_report_line(int number, const notation::PdnReplay& replay);

}  // namespace tools
