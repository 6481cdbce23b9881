// The computer player's entry points for the rest of the program, in one
// include: the move driver, its switches and the records a test resets.
//
// - computer_move(): one whole move (every jump) for side_to_move; F2/g,
//   the reply after a human move, and each auto-play pass. The caller
//   switches the side afterwards, as for a human move.
// - choose_move(): the same choice with no screen and no keys, returning
//   the whole move and the search's figures (think, the match runner).
// - search_hooks: the thinking report (install_search_panel() puts the
//   panel's in) and whether the search reads the keyboard.
// - move_settings: tenths_mode (Ctrl-G), infinite_time (Ctrl-E),
//   analysis_print (Ctrl-S), best_line_on (Ctrl-B; then call
//   show_best_line_state()). params.forward_prune is Ctrl-X.
// - match_state, restart_test_game(), swap_side_counters(): the parameter
//   test's match; start_parameter_test() asks for it and starts it ("Z").
// - alter_parameter(): the "/" editor (letter 0) or one parameter set
//   directly and bounded; show_parameters() the listing; apply_parameter()
//   sets one lettered parameter as given.
// - search_state, root_state, eval_state, trans_state, move_timing: the
//   statistics the panel and the parameter listing show (node_count,
//   max_ply_reached, trans_hits, trans_misses, search_ticks, iq_level).
#pragma once

#include "engine/choose_move.h"
#include "engine/computer_move.h"
#include "engine/evaluation.h"
#include "engine/param_apply.h"
#include "engine/param_editor.h"
#include "engine/param_listing.h"
#include "engine/param_test.h"
#include "engine/params.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "engine/search_hooks.h"
#include "engine/search_panel.h"
#include "engine/transposition.h"
