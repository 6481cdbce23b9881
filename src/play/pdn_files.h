// PDN files for the game's own commands: a load and a view take the first
// game of a file named ".pdn" or whose text opens with a tag, and a save to
// a name ending in ".pdn" writes PDN; every other file keeps the program's
// own format.
#pragma once

#include <cstdint>
#include <string>

#include "engine/pdn.h"

namespace play {

// The whole file (up to 256 MB); false when it cannot be opened.
bool read_whole_file(const char* name, std::string& bytes);

// The tags of a game saved by the program: its event and today's date.
engine::PdnHeader pdn_header_for_save();

// Whether the name ends in ".pdn", in any case.
bool has_pdn_name(const char* name);

// load_game for every kind of game file: a saved game as before, or the
// first game of PDN text (a file named ".pdn", in any case, or text that
// opens with a tag pair after a byte order mark, blanks and comments),
// played up to its first move that does not fit.
// Returns 0 when a game was loaded, 1 otherwise (the game in play is then
// untouched, and the reason was shown as for a saved game).
int16_t load_any_game(const char* name);

// save_game, or PDN when the name ends in ".pdn".
void save_any_game(const char* name);

}  // namespace play
