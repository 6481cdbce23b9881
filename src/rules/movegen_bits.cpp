// Building the occupancy bits from the board.
#include "rules/movegen_bits.h"

#include "rules/movegen.h"

namespace rules {

Occupancy occupancy;

void build_occupancy() {
    Occupancy& o = occupancy;
    const int row = (variant.width & 1) ? variant.width + 2 : variant.width + 1;
    o.near = (row - 1) / 2;
    o.black = o.white = o.kings = o.playable = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) o.cell_bit[i] = 0;
    for (int i = 0; i < 64; ++i) o.bit_cell[i] = 0;
    for (int y = 1; y <= variant.height; ++y) {
        for (int x = 1; x <= variant.width; ++x) {
            const Square s = cell_of(x, y);
            const int16_t c = board.cells[s];
            if (c == OFF_BOARD) continue;
            const int b = (y * row + x) / 2;
            const CellBits bit = CellBits{1} << b;
            o.cell_bit[s] = bit;
            o.bit_cell[b] = s;
            o.playable |= bit;
            if (c & BLACK) o.black |= bit;
            if (c & WHITE) o.white |= bit;
            if (c == BLACK_KING || c == WHITE_KING) o.kings |= bit;
        }
    }
    for (int i = 0; i < pieces.black_count; ++i)
        o.index_at[pieces.black_squares[i]] = static_cast<int16_t>(i);
    for (int i = 0; i < pieces.white_count; ++i)
        o.index_at[pieces.white_squares[i]] = static_cast<int16_t>(i);
}

}  // namespace rules
