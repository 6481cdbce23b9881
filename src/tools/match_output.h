// The file a match writes its games to: each game written whole or not at
// all (a failed write is cut back to the last whole game), every write, the
// flush to the disk and the close checked.
#pragma once

#include <string>

namespace tools {

struct GameFile {
    std::string path;
    int fd = -1;
    long long size = 0;  // the bytes of the whole games written
    std::string error;   // "cannot write FILE: REASON" once something failed
};

// Creates or empties the file; false with f.error set when it cannot.
bool open_game_file(GameFile& f, const std::string& path);

// Appends one game; false with f.error set when it could not be written
// whole, the file then holding the games before it.
bool write_game(GameFile& f, const std::string& text);

// Flushes the file to the disk and closes it; false with f.error set when
// either fails.
bool close_game_file(GameFile& f);

}  // namespace tools
