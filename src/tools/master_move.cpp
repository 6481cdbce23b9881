// The master engine's moves on the game's board.
#include "tools/master_move.h"

#include "master/game_board.h"
#include "rules/board.h"
#include "rules/game_record.h"
#include "rules/make_step.h"

namespace tools {

void MasterPlayer::note_ply(uint64_t key_before, int quiet_plies_after) {
    history.push(key_before);
    history.quiet_plies = quiet_plies_after;
}

uint64_t game_board_key() {
    return master::hash_of(master::position_of_game_board());
}

std::string play_master_move(MasterPlayer& player, int32_t movetime_ms, int depth) {
    if (!player.engine) player.engine = std::make_unique<master::Engine>();
    const master::Position p = master::position_of_game_board();
    master::SearchLimits limits;
    limits.start = master::Clock::now();
    limits.time_us = int64_t{movetime_ms} * 1000;
    limits.depth = movetime_ms > 0 ? 0 : depth;
    const master::SearchResult r = player.engine->think(p, player.history, limits);
    if (!r.has_move) return "the engine found no move to play";
    int path[16];
    const int n = master::move_path(p, r.best, path);
    const rules::BoardState& b = rules::board;
    for (int i = 0; i + 1 < n; ++i) {
        const auto from = b.number_square[path[i] + 1];
        const auto to = b.number_square[path[i + 1] + 1];
        if (rules::make_game_move(from, to, 0) != 0) return "BUG! Illegal comp move ??";
    }
    if (rules::step_result.continue_jump == 1 && rules::step_result.crowned_count == 0)
        return "BUG! Illegal comp move ?? (the jump goes on)";
    return "";
}

}  // namespace tools
