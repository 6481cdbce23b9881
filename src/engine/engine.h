// The computer player's entry points for the rest of the program, in one
// include: the move choice, its switches and the records a test resets.
//
// - choose_move(): one whole move (every jump) for side_to_move with no
//   screen and no keys, returning the whole move and the search's figures
//   (the window's driver play/computer_move.h, think, the match runner).
//   The caller switches the side afterwards, as for a human move.
// - search_hooks: the thinking report, the keyboard poll and the fault
//   reports, none by default (the game installs the panel's, the console's
//   and the trace listing's); book_hooks: the opening book's probe.
// - move_settings: tenths_mode (Ctrl-G), infinite_time (Ctrl-E),
//   analysis_print (Ctrl-S), best_line_on (Ctrl-B). params.forward_prune
//   is Ctrl-X.
// - apply_parameter() sets one lettered parameter as given,
//   bounded_parameter() bounds a value as the editor does.
// - search_state, root_state, eval_state, trans_state, move_timing: the
//   statistics the panel and the parameter listing show (node_count,
//   max_ply_reached, trans_hits, trans_misses, search_ticks, iq_level).
#pragma once

#include "engine/book_hooks.h"
#include "engine/choose_move.h"
#include "engine/evaluation.h"
#include "engine/param_apply.h"
#include "engine/params.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "engine/search_hooks.h"
#include "engine/transposition.h"
