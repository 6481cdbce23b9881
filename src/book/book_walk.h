// The walk over every line of the book in use, replayed from the initial
// position: with the full rules, to find the illegal moves, or with a plain
// piece mover, to find the lines that pass through the position on the
// board. The game is borrowed for the walk and put back afterwards.
#pragma once

#include <cstdint>

namespace book {

// Where the walk stands when it reports.
struct WalkSpot {
    int16_t line_number = 0;  // lines counted from 1
    int line_start = 0;       // the line's first word
    // Validation: the illegal move. Search: the first word after the
    // position, the words before it from line_start on being played.
    int word = 0;
};

// What the walk tells its caller, and when it stops; a hook left empty is
// not called (and an empty stop never stops).
struct WalkReports {
    // Asked before each line: true ends the walk there.
    bool (*stop)() = nullptr;
    // Validation: the first illegal move of a line.
    void (*illegal_move)(const WalkSpot& spot) = nullptr;
    // Search: a line reaches the position, unless its words up to there are
    // those of the line reported last.
    void (*position_found)(const WalkSpot& spot) = nullptr;
};

// Walks every line: validate 1 with the full rules, 0 as the position
// search. The game and the board are as before when it returns.
void walk_book(int16_t validate, const WalkReports& reports);

}  // namespace book
