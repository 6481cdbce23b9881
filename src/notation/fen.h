// Positions written in the draughts FEN of PDN ("B:W21,22,K30:B1-12"): the
// side to move, then each colour's squares, kings marked with K.
#pragma once

#include <cstdint>
#include <string>

#include "rules/board.h"

namespace notation {

enum class FenError : int16_t {
    none = 0,
    empty,            // nothing but blanks
    bad_side,         // the text does not start with B or W
    expected_colon,   // something other than ':' after the side or a list
    bad_colour,       // a list not introduced by B or W
    repeated_colour,  // the same colour listed twice
    bad_square,       // not a number where a square was expected
    square_out_of_range,
    square_taken,  // a square listed twice
    bad_range,     // a range a-b with b below a
};

struct FenPosition {
    int16_t side_to_move = rules::BLACK;
    int16_t codes[rules::MAX_SQUARES + 1] = {};  // by square number; 0 empty
};

// The FEN a command line gives: the value when the text is a PDN tag
// [FEN "..."] (blanks around it allowed), else the text itself.
std::string fen_of_argument(const char* text);

// Parses text for a board of square_count numbered squares.
FenError parse_fen(const char* text, int16_t square_count, FenPosition& position);
// A short description of the error, for a one-line message.
const char* fen_error_text(FenError error);
// Puts the position on the board laid out for the current variant (its
// squares emptied first) and sets side_to_move.
void place_fen(const FenPosition& position);
// Makes the position of text the game's start on the current variant's
// board: the board and side to move, an empty record starting there, and
// starts_initial when it is the variant's initial position with Black to
// move (so the book can answer it). On an error the board holds the
// variant's initial position and the record is empty.
FenError start_game_at_fen(const char* text, FenPosition& position);
// The board's position and side to move as FEN: "B:W18,24,K30:B1,5,K12",
// White's list first, each in square order, kings marked with K. With ranges,
// runs of men on consecutive squares are written as ranges ("B1-12").
std::string board_fen(bool ranges = false);

}  // namespace notation
