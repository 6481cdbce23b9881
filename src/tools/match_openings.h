// The openings of a match: the built-in three-move ballots, a file of
// openings, or the randomised start of the parameter test; and playing an
// opening onto the board before the engines take over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "notation/pdn.h"

namespace tools {

struct Opening {
    std::string name;                // shown in the PDN's Opening tag
    std::string fen;                 // start position; "" for the initial position
    std::vector<std::string> moves;  // played first, "11-15", "15x24x31"
    bool from_pdn = false;           // then the game below is replayed instead
    notation::PdnGame game;
};

// The name of the built-in ballots file, and where it is found: the
// installed data folder, else the source tree's.
constexpr const char* BALLOTS_FILE_NAME = "three_move_ballots.txt";
std::string find_ballots_file();

// Reads a ballots file: one opening a line, its moves separated by blanks,
// '#' to the end of a line a comment. Returns "" or the first fault with
// its line number.
std::string read_ballots(const std::string& path, std::vector<Opening>& openings);

// Reads a PDN file of openings (starting positions, moves or both): every
// game is one opening, named by its Opening tag, else its moves. Returns ""
// or why the file cannot serve.
std::string read_pdn_openings(const std::string& path, std::vector<Opening>& openings);

// Lays out the variant's initial position (or the opening's FEN) and plays
// its moves on the game's own rules, recording them. Returns "" or why the
// opening does not fit ("move 3 '15x22' is not legal").
// `plies` is set to the moves played.
std::string play_opening(const Opening& opening, int* plies = nullptr);

// The randomised start of the parameter test, drawn on seed: the initial
// position, a random side to move and one random man of each side taken
// off. The record starts on that position.
void random_start(uint16_t seed);

// One move given by its square numbers ("11-15", "15x24x31": every landing
// square), played on the board. Returns false when it is not a whole legal
// move of the side to move; the board may then hold its first hops.
bool play_move_text(const std::string& text);

}  // namespace tools
