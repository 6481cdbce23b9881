// The piece lists (where each side's pieces stand) and the shared move
// lists, with the generators that fill them under the capture obligation.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

// Every playable square can hold a piece of one side, plus the closing 0, so
// no position the editor or a loaded game can make overflows a list.
constexpr int PIECE_LIST_SIZE = MAX_SQUARES + 1;

struct PieceLists {
    int16_t black_squares[PIECE_LIST_SIZE];  // 0: captured during the search, or the end
    int16_t white_squares[PIECE_LIST_SIZE];
    int16_t black_codes[PIECE_LIST_SIZE];  // codes at build time, for the trace listing
    int16_t white_codes[PIECE_LIST_SIZE];
    int16_t black_count = 0;  // entries, captured ones included
    int16_t white_count = 0;
    int16_t code_start[6] = {};  // [2..5]: first entry of each code at build time
};

// One position lists at most 100 moves: plain moves are distinct (piece,
// direction) pairs onto empty squares, at most 4 per piece and 4 per empty
// square, and pieces plus empty squares number at most 50. The search goes 60
// plies deep plus one continuation list, so 64 lists always fit; make_step
// still refuses to open a list that could run past the end.
constexpr int MAX_POSITION_MOVES = 100;
constexpr int MOVE_LIST_PLIES = 64;
constexpr int MOVE_LIST_SIZE = MOVE_LIST_PLIES * MAX_POSITION_MOVES + 1;

// Spare entries behind the last of each array: the plain-move generator
// writes every candidate before it knows whether to keep it, and the search
// reads a list in whole groups of eight entries.
constexpr int MOVE_LIST_SPARE = 8;

struct MoveList {
    int16_t move_from[MOVE_LIST_SIZE + MOVE_LIST_SPARE];   // square moved from
    int16_t move_step[MOVE_LIST_SIZE + MOVE_LIST_SPARE];   // step offset, or twice it for a capture
    int16_t move_score[MOVE_LIST_SIZE + MOVE_LIST_SPARE];  // ordering score, 0 from the generators
    int16_t move_piece[MOVE_LIST_SIZE + MOVE_LIST_SPARE];  // index in the mover's piece list
    int16_t ply_base = 0;             // entry before the current ply's first move
    int16_t move_count = 0;           // moves of the last generation
    int16_t capture_found = 0;        // 1: they are all captures
    int16_t current_piece_index = 0;  // move_piece for generate_piece_moves
};

extern PieceLists pieces;
extern MoveList moves;

// Rebuilds both lists from the board: kings first, then men, each by square number.
void build_piece_lists();
// Index of `square` in the list of `code`'s side, from code_start[code];
// a missing piece is an internal error (reported; -1 if the report returns).
int16_t find_piece_index(Square square, int16_t code);
void reset_move_lists();

// All legal moves of side_to_move. Expects capture_found = 0.
void generate_moves();
// Captures only; capture_found becomes 1 even when there are none.
void generate_captures();
// Appends the moves of the piece on `square` (index current_piece_index).
void generate_piece_moves(Square square);
// The moves of the one piece on `square`, or an empty list when it is not
// a piece of side_to_move.
void list_piece_moves(Square square);

}  // namespace rules
