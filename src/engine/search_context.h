// The search's own records gathered in one context, passed by reference
// through the search, so that two searches can run in one process.
//
// What a search reads and writes, and where it lives:
//
// In the context (one copy per search):
// - search (ply, window, frames with the killers and the undo records, the
//   best line), eval (node count, deepest ply), trans (hits, misses,
//   threshold, the element count's reciprocal), table (the block), root
//   (budget, clock start, poll count, previous iteration, root window) and
//   random (the root's random touch);
// - params, the parameters the search reads: the game's own in
//   game_context, a copy taken before the search in another. iq_level is
//   changed by the search (the pre-search halves it, the iterations deepen
//   it, a stop zeroes it), so the caller reads it back after;
// - the tables built at every start: material_tables (from the parameters
//   and the root's material: the side ahead keeps 70 less), the leaf plan
//   (rule mode and noise), and from the board's geometry the corner bits
//   and the back-row tables (built again only when the geometry changes).
//
// Still the rules' globals, written by the search through make and unmake
// (a rules::Position the context is to own): board (cells, side to move),
// pieces (the piece lists), moves (the move lists of every ply),
// step_result, material (counts and totals), positional (the score, and
// signed_by_code, which square_tables builds at every start from the
// root's material) and occupancy (the bits and index_at).
// faults.lookup_origin is written by a failed lookup only, on the way out
// of the program.
//
// Global and read-only while searches run: hash_keys, the board geometry
// of the variant (strides, directions, crown rows, square numbers, corner
// cells: set by setup_board; occupancy.cell_bit and bit_cell too),
// eval_noise once filled, search_hooks, move_settings and wall_clock (set
// before the move). A context searches with the table in `table`: one
// block per context, as two searches on one block would read each other's
// entries.
//
// The game keeps its records under their global names (search_state,
// eval_state, params, trans_state, trans_table, root_state, random_state,
// material_tables, leaf::search_leaf_plan, leaf::corner_bits,
// leaf::back_row_tables): they are the members of game_context, the one
// context the game, the tools and the panel use, so nothing outside the
// search changes. Another search takes its own context, copied from the
// game's (or set up alike) before it starts, and its result (the root
// frame, the node count, iq_level) is read from it after.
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
