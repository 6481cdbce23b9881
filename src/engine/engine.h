// The computer player's entry points for the rest of the program: the move
// driver, its switches, and the state a new game or a test resets.
//
// - computer_move(): plays one whole move for side_to_move (F2/g, the reply
//   after a human move, each auto-play pass); the caller switches the side.
// - move_settings: tenths_mode (Ctrl-G), infinite_time (Ctrl-E),
//   analysis_print (Ctrl-S), best_line_on (Ctrl-B, then show_best_line_state).
// - params.forward_prune (Ctrl-X), params.iq_level, params.time_per_move.
// - match_state and restart_test_game() for the parameter test.
#pragma once

#include "engine/computer_move.h"
#include "engine/evaluation.h"
#include "engine/param_apply.h"
#include "engine/params.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "engine/transposition.h"
