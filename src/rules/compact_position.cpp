// Building the compact position from the board, its lists and its bits.
#include "rules/compact_position.h"

namespace rules {

CompactPosition compact_from_board(CompactBoard& b) {
    const Occupancy& o = occupancy;
    b.playable = o.playable;
    b.near = o.near;
    b.crown = 0;
    b.entries[0] = pieces.black_count;
    b.entries[1] = pieces.white_count;
    for (int bit = 0; bit < 64; ++bit) {
        const Square cell = o.bit_cell[bit];
        b.bit_cell[bit] = cell;
        const bool used = ((o.playable >> bit) & 1) != 0;
        b.index_of[bit] = static_cast<int16_t>(used ? o.index_at[cell] : 0);
        if (used && board.crown_row[cell] == 1) b.crown |= CellBits{1} << bit;
    }
    for (int j = 0; j < 4; ++j) {
        b.steps[0][j] = bit_step<BLACK>(j, b.near);
        b.steps[1][j] = bit_step<WHITE>(j, b.near);
    }
    for (int a = 0; a < 4; ++a) {
        const int d = bit_step<BLACK>(a, b.near);
        for (int bit = 0; bit < 64; ++bit) {
            const int over = bit + d;
            const int land = bit + 2 * d;
            const bool on = land >= 0 && land < 64 && ((o.playable >> bit) & 1) != 0 &&
                            ((o.playable >> over) & 1) != 0 && ((o.playable >> land) & 1) != 0;
            b.jump_over[a][bit] = on ? CellBits{1} << over : 0;
            b.jump_land[a][bit] = on ? CellBits{1} << land : 0;
        }
    }
    return {o.black, o.white, o.kings};
}

}  // namespace rules
