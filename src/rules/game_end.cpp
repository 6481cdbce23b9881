// The end of the game: no move for the side to move, or the first king in
// King-Race, with the result inverted in Kamikazi.
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/move_display.h"
#include "rules/movegen.h"

namespace rules {

int16_t game_winner() {
    // Step 1.
    reset_move_lists();
    build_piece_lists();
    moves.capture_found = 0;
    generate_moves();
    count_material();
    // Step 2. w = 1 when White has won.
    int16_t w = 0;
    const int16_t* count = material.piece_count;
    if (variant.rule_mode == KingRace && count[BLACK_KING] + count[WHITE_KING] != 0) {
        w = count[WHITE_KING] != 0 ? 1 : 0;
    } else {
        if (moves.move_count != 0) return 0;
        w = board.side_to_move == BLACK ? 1 : 0;
    }
    // Step 3.
    if (variant.rule_mode == Kamikazi) w = static_cast<int16_t>(1 - w);
    return static_cast<int16_t>(w + 1);
}

int16_t check_game_end() {
    const int16_t winner = game_winner();
    if (winner == 0) {
        clear_game_result();
        return 0;
    }
    // Steps 4 and 5.
    show_game_result(static_cast<int16_t>(winner - 1));
    game_counters.auto_play = 0;
    return winner;
}

}  // namespace rules
