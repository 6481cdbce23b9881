// Reading the game's board into the database's position.
#include "egdb/board_position.h"

#include "rules/board.h"

namespace egdb {

// Turns the board's cells into bit masks by going through the numbered squares: number_square
// finds the cell of square n, and its piece sets bit n - 1 in its owner's men or kings. Cells with
// another code add nothing.
Position position_of_board() {
    Position p;
    for (int n = 1; n <= SQUARES && n <= rules::board.square_count; ++n) {
        const uint32_t b = bit(n - 1);
        switch (rules::board.cells[rules::board.number_square[n]]) {
            case rules::BLACK_MAN:
                p.men[BLACK] |= b;
                break;
            case rules::BLACK_KING:
                p.kings[BLACK] |= b;
                break;
            case rules::WHITE_MAN:
                p.men[WHITE] |= b;
                break;
            case rules::WHITE_KING:
                p.kings[WHITE] |= b;
                break;
            default:
                break;
        }
    }
    return p;
}

}  // namespace egdb
