// Laying out the randomised start of a game.
#include "engine/randomised_start.h"

#include "engine/random.h"
#include "rules/game_record.h"
#include "rules/movegen.h"

namespace engine {

void lay_out_randomised_start() {
    rules::BoardState& b = rules::board;
    // Step 3.
    rules::setup_board(1);
    if (random_draw() & 1) b.side_to_move = rules::WHITE;
    // Step 4. One man of each side leaves.
    const int16_t men = rules::variant.men_per_side > 0 ? rules::variant.men_per_side : 1;
    const int16_t black_number = static_cast<int16_t>(random_draw() % men + 1);
    b.cells[b.number_square[black_number]] = rules::EMPTY;
    const int16_t white_number =
        static_cast<int16_t>(b.square_count + 1 - (random_draw() % men + 1));
    if (white_number >= 1) b.cells[b.number_square[white_number]] = rules::EMPTY;
    rules::snapshot_start();
    rules::game.start_side = b.side_to_move;
    rules::game.starts_initial = 0;
}

}  // namespace engine
