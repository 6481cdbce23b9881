// The search's own records gathered in one context, passed by reference
// through the search, so that two searches can run in one process.
//
// What a search reads and writes, and where it is to live:
//
// In the context (written by the search, one copy per search):
// - engine: search_state (ply, window, frames with the killers and the
//   undo records, the best line), eval_state (node count, deepest ply),
//   trans_state (hits, misses, threshold), root_state (budget, clock start,
//   poll count, previous iteration, root window), random_state (the root's
//   random touch), and the parameters the search reads: params is copied in
//   as a plan once per search; iq_level is changed by the search (the
//   pre-search halves it, the iterations deepen it, a stop zeroes it), so
//   the game reads it back after.
// - rules' position, to move into a rules::Position the context owns:
//   board (cells, side to move), pieces (the piece lists), moves (the move
//   lists of every ply), step_result, material (counts), positional.score,
//   occupancy (the bits and index_at); faults.lookup_origin is written by a
//   failed lookup only, on the way out of the program.
// - per-search tables rebuilt at every start from the parameters and the
//   variant: material_tables, square_tables, positional.signed_by_code,
//   leaf::corner_bits, leaf::back_row_tables, leaf::search_leaf_plan. Two
//   searches of one variant and one parameter set build the same values;
//   they go into the context (or are built once outside it) so that no
//   search writes what another reads.
//
// Global and read-only while searches run: hash_keys, the board geometry
// of the variant (strides, directions, crown rows, square numbers, corner
// cells: set by setup_board), eval_noise once filled, the transposition
// table's block (one search uses it at a time; a second context has none
// and runs with hash_on 0 unless it is given its own), search_hooks,
// move_settings and wall_clock (set before the move, read only).
//
// The game keeps its records global: the global names (search_state,
// eval_state, ...) are the members of game_context, the one context the
// game, the tools and the panel use, so nothing outside the search changes.
// Another search takes its own context: the game's position is loaded into
// it at the start of the search and the result (the root frame, the node
// count, iq_level) is read from it after.
#pragma once

#include "engine/evaluation.h"
#include "engine/params.h"
#include "engine/random.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "engine/trans_table.h"
#include "engine/transposition.h"

namespace engine {

// SearchState first: the search reaches it at the context's own address.
struct SearchContext {
    SearchState search;
    EvalState eval;
    // The parameters the search reads, the game's own in game_context;
    // iq_level changes as the search goes (see above).
    EngineParams params;
    TransState trans;
    TransTable table;  // no block: the search runs without the table
    RootState root;
    RandomState random;  // the root's random touch (varied_play)
    // Built at every start from the parameters and the root position.
    MaterialTables material_tables;
    leaf::SearchLeafPlan leaf_plan;
    // Built from the board's geometry, again only when it changes.
    leaf::CornerBits corner_bits = {};
    leaf::BackRowTables back_row_tables;
    leaf::CornerBits back_rows_built_for = {};  // the corner bits the tables are for
};

extern SearchContext game_context;

}  // namespace engine
