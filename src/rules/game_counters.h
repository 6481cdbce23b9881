// Counters of the play and computer-move code that every new set-up clears:
// they live with the rules so that setup_board can reset them without
// reaching into the subsystems that read them.
#pragma once

#include <cstdint>

namespace rules {

struct GameCounters {
    int16_t auto_play = 0;   // 1: the computer plays both sides
    int16_t moves_made = 0;  // completed computer moves in this game
    int32_t time_used = 0;   // their total thinking time, in the time-per-move unit
};

extern GameCounters game_counters;

}  // namespace rules
