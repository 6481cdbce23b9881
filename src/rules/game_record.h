// The game record (the steps played, the start position and the comment),
// the legality test of a game move, the game's own move, replay, undo and
// the end of the game.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace rules {

constexpr int16_t RECORD_CAPACITY = 1997;
constexpr int GAME_COMMENT_LENGTH = 78;

struct GameRecord {
    int16_t record_count = 0;
    int16_t record[RECORD_CAPACITY + 1] = {};  // [1..1997]: from-cell * 256 + to-cell
    int16_t starts_initial = 0;                // 1: from the variant's initial position
    int16_t start_position[BOARD_CELLS] = {};
    int16_t start_side = BLACK;
    char game_comment[GAME_COMMENT_LENGTH + 1] = {};
};

extern GameRecord game;

// 1-based index of the move from `from` to `to` (any move of that piece when
// to < 0) in the root list it builds, or 0.
int16_t find_legal_move(int16_t from, int16_t to);
// Plays and records one legal step (display 0 none, 1 animated, 2 redraw):
// 0 done, 1 illegal. The caller switches the side unless continue_jump.
int16_t make_game_move(int16_t from, int16_t to, int16_t display);
void snapshot_start();
void replay_record(int16_t interactive);
void undo_step();
// 0 while the game goes on, 1 Black has won, 2 White has won; shows the result.
int16_t check_game_end();
// The same decision without showing anything or switching auto-play off.
int16_t game_winner();

}  // namespace rules
