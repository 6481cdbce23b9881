// PDN files: read game by game for the pdn tool, and for the game's own
// commands: a load and a view take the first game of a file named ".pdn" or
// whose text opens with a tag, and a save to a name ending in ".pdn" writes
// PDN; every other file keeps the program's own format.
#pragma once

#include <cstdint>
#include <string>

#include "notation/pdn.h"
#include "platform/files.h"

namespace console {

// The whole file (up to 256 MB); false when it cannot be opened or a read
// fails. For small files (a deck of openings); a collection of games is read
// with PdnFile.
bool read_whole_file(const char* name, std::string& bytes);

// A PDN file read game by game, a block of it at a time.
class PdnFile {
   public:
    explicit PdnFile(const char* name);

    // False when the file could not be opened (missing, no ordinary file).
    bool is_open() const { return file_.handle != 0; }
    // The next game, as notation::PdnReader::next.
    bool next(notation::PdnGame& game) { return reader_.next(game); }
    // Why a read of the file failed ("Input/output error"); "" when none did.
    std::string read_error() const;

   private:
    // Closed however the reader's making ends.
    struct Handle {
        explicit Handle(const char* name) : handle(platform::open_file(name)) {}
        ~Handle() { platform::close_file(handle); }
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        platform::FileHandle handle;
    };
    Handle file_;
    int error_ = 0;  // errno of the read that failed
    notation::PdnReader reader_;
};

// The tags of a game saved by the program: its event and today's date.
notation::PdnHeader pdn_header_for_save();

// Whether the name ends in ".pdn", in any case.
bool has_pdn_name(const char* name);

// load_game for every kind of game file: a saved game as before, or the
// first game of PDN text (a file named ".pdn", in any case, or text that
// opens with a tag pair after a byte order mark, blanks and comments; read
// no further), played up to its first move that does not fit. Returns 0 when
// a game was loaded, 1 otherwise (the game in play is then untouched, and
// the reason was shown as for a saved game: "Cannot load NAME" for a read
// that failed too, "Out of memory!" when the game could not be held).
int16_t load_any_game(const char* name);

// save_game, or PDN when the name ends in ".pdn" ("Out of memory!" when the
// text could not be made, the file then untouched).
void save_any_game(const char* name);

}  // namespace console
