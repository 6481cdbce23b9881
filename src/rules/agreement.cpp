// Whether the board, the piece lists, the counts and the occupancy bits agree.
#include "rules/agreement.h"

#include "rules/make_step.h"
#include "rules/movegen.h"
#include "rules/movegen_bits.h"

namespace rules {

namespace {

// Every live entry of one side's list: on the board, of that side, with its
// own index kept for the cell. Returns the number of live entries, or -1.
int live_entries(const int16_t* squares, int count, int16_t side) {
    int live = 0;
    for (int i = 0; i < count; ++i) {
        const Square sq = squares[i];
        if (sq == 0) continue;  // captured during the search
        if (sq < 0 || sq > board.last_cell) return -1;
        const int16_t c = board.cells[sq];
        if (c < BLACK_MAN || c > WHITE_KING || (c & side) == 0) return -1;
        if (occupancy.index_at[sq] != i) return -1;
        ++live;
    }
    return live;
}

// The bits of one playable cell as the board says they must be.
bool bits_match(Square sq, CellBits bit) {
    const Occupancy& o = occupancy;
    const int16_t c = board.cells[sq];
    const bool piece = c >= BLACK_MAN && c <= WHITE_KING;
    return ((o.black & bit) != 0) == (piece && (c & BLACK) != 0) &&
           ((o.white & bit) != 0) == (piece && (c & WHITE) != 0) &&
           ((o.kings & bit) != 0) == (piece && (c & 1) != 0);
}

}  // namespace

bool position_agrees() {
    const Occupancy& o = occupancy;
    int on_board[6] = {};
    int bits_seen = 0;
    for (Square sq = 0; sq <= board.last_cell; ++sq) {
        const int16_t c = board.cells[sq];
        if (c >= BLACK_MAN && c <= WHITE_KING) ++on_board[c];
        const CellBits bit = o.cell_bit[sq];
        if (bit == 0) continue;
        if (!bits_match(sq, bit)) return false;
        ++bits_seen;
    }
    // Bits outside the playable cells, or pieces on cells without a bit.
    const CellBits all = o.black | o.white;
    if ((o.black & o.white) != 0 || (all & ~o.playable) != 0 || (o.kings & ~all) != 0) return false;
    if (count_bits(o.black) != on_board[BLACK_MAN] + on_board[BLACK_KING]) return false;
    if (count_bits(o.white) != on_board[WHITE_MAN] + on_board[WHITE_KING]) return false;
    for (int c = BLACK_MAN; c <= WHITE_KING; ++c) {
        if (material.piece_count[c] != on_board[c]) return false;
    }
    const PieceLists& p = pieces;
    return bits_seen == count_bits(o.playable) &&
           live_entries(p.black_squares, p.black_count, BLACK) ==
               on_board[BLACK_MAN] + on_board[BLACK_KING] &&
           live_entries(p.white_squares, p.white_count, WHITE) ==
               on_board[WHITE_MAN] + on_board[WHITE_KING];
}

}  // namespace rules
