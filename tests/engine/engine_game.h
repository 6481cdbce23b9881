// Test helper: a game played out by the engine on the game's own rules, one
// whole move (every hop of a multi-jump) at a time, nothing drawn.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/search.h"
#include "engine/standalone.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/movegen.h"

namespace engine_test {

// Plays the side to move's whole move at a fixed depth; false when it has none.
inline bool play_engine_move(int16_t iq) {
    engine::params.time_per_move = 0;
    engine::params.iq_level = iq;
    engine::set_time_budget();
    engine::build_root_list();
    for (;;) {
        engine::reset_search_control();
        engine::start_search();
        if (rules::moves.move_count == 0) return false;
        const engine::PlyFrame& root = engine::search_state.frames[1];
        const int16_t from = root.best_from;
        if (rules::make_game_move(from, static_cast<int16_t>(from + root.best_step), 0) != 0)
            return false;
        if (rules::step_result.continue_jump != 1 || rules::step_result.crowned_count != 0) break;
    }
    rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
    return true;
}

// Plays from the board as it stands until the game ends or max_plies moves
// have been made; returns the moves made.
inline int play_engine_game(int16_t iq, int max_plies) {
    int plies = 0;
    while (plies < max_plies && rules::game_winner() == 0 && play_engine_move(iq)) ++plies;
    return plies;
}

}  // namespace engine_test
