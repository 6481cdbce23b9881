// The game's own data folder, where a game started from the desktop menu
// keeps its saved games, listings, printer file and personal book.
#pragma once

#include <string>

#include "platform/platform.h"

namespace play {

// $XDG_DATA_HOME/tavro, or ~/.local/share/tavro when XDG_DATA_HOME is unset
// or not absolute; empty when neither can be told.
std::string home_folder();

// Creates the folder (and its parents) if need be and makes it the working
// directory; false with a one-line error otherwise.
bool enter_home_folder(std::string& error);

// The files named on the command line (key script, screenshot, text dump, a
// printer file given with --printer) made absolute from the folder the
// command was typed in, so entering the home folder does not move them; the
// default printer file stays relative and so lands in the home folder.
void anchor_command_line_files(platform::Config& config);

}  // namespace play
