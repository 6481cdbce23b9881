// The master engine's static evaluation, hand-tuned: material, the men's
// advancement, the back rank, the centre, the kings' mobility, runaway men
// and some endgame knowledge. Each term reads a side's pieces from its own
// side of the board, so a learned table of weights can replace the terms
// one by one.
#pragma once

#include "master/position.h"

namespace master {

// The weights of the terms, in hundredths of a man.
struct EvalWeights {
    int man = 100;
    int king = 130;
    int trade = 3;                               // per piece of lead, per piece off the board
    int lead_ratio = 600;                        // a lead of one piece, divided by the pieces left
    int advance_mid[7] = {0, 1, 2, 3, 4, 5, 6};  // by row from home, early
    int advance_end[7] = {0, 3, 6, 10, 14, 19, 25};  // and late in the game
    int back_rank[4] = {8, 5, 8, 3};                 // home squares 1..4 as Black's
    int bridge = 6;                                  // squares 1 and 3 both held
    int centre_man = 5;
    int near_centre_man = 2;
    int king_centre = 6;
    int king_mobility = 3;  // per free square next to a king
    int king_trapped = 20;  // a king with no move
    int king_edge = 4;
    int runaway = 30;        // a man nobody can stop, less 4 per row left
    int chase = 10;          // the stronger side's kings near the weaker's pieces, per step closer
    int hemmed = 6;          // per free square next to the weaker side's kings
    int mobility = 2;        // per plain move more than the other side's
    int double_corner = 12;  // the weaker side's king in a double corner
    int tempo = 3;           // the side to move
};

inline constexpr EvalWeights DEFAULT_WEIGHTS{};

// The score of p for the side to move, in hundredths of a man.
int evaluate(const Position& p, const EvalWeights& w = DEFAULT_WEIGHTS);

}  // namespace master
