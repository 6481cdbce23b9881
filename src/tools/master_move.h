// The master engine as a player of the game in play: its move on the
// game's board and record, with the game's past for the draw rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "master/engine.h"

namespace tools {

// One game's master player: its engine (made at its first move) and the
// positions played so far.
struct MasterPlayer {
    std::unique_ptr<master::Engine> engine;
    master::GameHistory history;

    // Notes the position on the board before a ply of either side, and the
    // game's plies without a man move or a capture after it.
    void note_ply(uint64_t key_before, int quiet_plies_after);
};

// The key of the position on the game's board, for note_ply.
uint64_t game_board_key();

// Plays the master engine's whole move for the side to move, hop by hop
// on the game's record, in `movetime_ms` of wall time or, when that is 0,
// to `depth` plies; the caller switches the side. "" or the fault.
std::string play_master_move(MasterPlayer& player, int32_t movetime_ms, int depth);

}  // namespace tools
