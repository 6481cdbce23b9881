// Reading the game's board into a master position.
#include "master/game_board.h"

#include "rules/board.h"

namespace master {

Position position_of_game_board() {
    const rules::BoardState& b = rules::board;
    int16_t codes[SQUARES + 1] = {};
    for (int n = 1; n <= SQUARES && n <= b.square_count; ++n)
        codes[n] = b.cells[b.number_square[n]];
    return position_from_codes(codes, b.side_to_move == rules::WHITE);
}

}  // namespace master
