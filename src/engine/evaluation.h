// The static evaluation: the per-search material and square tables (which
// also fill the table of the positional score make_step carries,
// rules/positional_score.h), and the leaf score.
#pragma once

#include <cstdint>

#include "engine/eval_noise.h"
#include "rules/board.h"

namespace engine {

// Indexed by a side's piece count. A side can hold every playable square of
// the largest board, so the tables reach that far, not just the 32 pieces a
// standard position can have.
constexpr int MATERIAL_ENTRIES = rules::MAX_SQUARES + 1;

// Rows of side_value below, padded to a power of two so that its index is
// a shift and an add.
constexpr int MATERIAL_ROW = 64;
static_assert(MATERIAL_ENTRIES <= MATERIAL_ROW);

struct MaterialTables {
    int16_t material[MATERIAL_ENTRIES];    // value of having n pieces
    int16_t king_bonus[MATERIAL_ENTRIES];  // extra value of k kings over men
    // The two above for one side, by its kings and men: material[men +
    // kings] + king_bonus[kings]. The search's leaf reads one entry a side
    // instead of two and needs no piece totals. Wider than 16 bits, as the
    // sum of two saturated entries can be.
    int32_t side_value[MATERIAL_ENTRIES][MATERIAL_ROW];
};

struct SquareTables {
    int16_t white_man[rules::BOARD_CELLS];
    int16_t white_king[rules::BOARD_CELLS];
    int16_t black_man[rules::BOARD_CELLS];
    int16_t black_king[rules::BOARD_CELLS];
};

struct EvalState {
    uint32_t node_count = 0;       // evaluated and terminal nodes of this search
    uint16_t max_ply_reached = 0;  // deepest ply evaluated in this search
};

namespace leaf {

// What the search's leaf score takes as fixed for a whole search, so that
// it tests one flag instead of the rule mode, the back-row tables and the
// noise level at every leaf.
struct SearchLeafPlan {
    // Kamikazi, or back-row tables that could not be built: the leaf then
    // takes the full score, out of line, which keeps the callers' loops small.
    bool general = true;
    // eval_noise's offsets while noise is on, else zeros, so the offset is
    // added without a test.
    int16_t noise[EVAL_NOISE_SIZE] = {};
};

// The game's plan: game_context's (engine/search_context.h).
extern SearchLeafPlan& search_leaf_plan;

// The same patterns read from the occupancy bits, for the search: each
// test is a mask compare instead of a load and a branch per cell, and the
// scores are summed without branches, as the patterns vary from leaf to
// leaf and their branches are hard to predict. A corner cell off the
// playable area has no bit, so it matches no piece and is never empty,
// as its code matches none in the cell version.
struct CornerBits {
    uint64_t br_back, br_back2, br_front, br_edge;
    uint64_t bl_back, bl_back2, bl_front, bl_edge;
    uint64_t tl_back, tl_back2, tl_front, tl_edge;
    uint64_t tr_back, tr_back2, tr_front, tr_edge;
    uint64_t top_double, bottom_double;  // both cells of each double corner
};

// The game's corner bits: game_context's (engine/search_context.h).
extern CornerBits& corner_bits;

// One half of the back-row term as a table: the men bits on the half's
// pattern cells are folded into one word (White's turned half a word round,
// clear of Black's even where the cells overlap, as on the narrowest
// boards) and a multiplier found for the board's geometry maps every such
// word onto its own index. A lookup then replaces some forty instructions
// of tests per half.
constexpr int BACK_ROW_INDEX_BITS = 9;  // a half has at most 8 pattern cells
constexpr int BACK_ROW_FOLD = 32;       // White's turn in the folded word

struct BackRowTable {
    uint64_t black_cells = 0;  // cells where a black man counts in this half
    uint64_t white_cells = 0;  // cells where a white man counts
    uint64_t magic = 0;        // folded word times magic, top bits: the index
    int16_t score[1 << BACK_ROW_INDEX_BITS];
};

// The two halves, and whether both could be built (their cells fold apart
// and a multiplier was found); else the leaf computes the term from
// corner_bits.
struct BackRowTables {
    BackRowTable bottom, top;
    bool ready = false;
};

// The game's back-row tables: game_context's (engine/search_context.h).
extern BackRowTables& back_row_tables;

}  // namespace leaf

// The game's material tables: game_context's (engine/search_context.h).
extern MaterialTables& material_tables;
extern SquareTables square_tables;
// The game's evaluation records: game_context's (engine/search_context.h).
extern EvalState& eval_state;

struct SearchContext;

// Steps 1 to 4 at the start of a search: count, both tables, score 0.
void prepare_evaluation(SearchContext& c);
void build_material_tables(MaterialTables& t);
// The same for game_context.
void prepare_evaluation();
void build_material_tables();
void build_square_tables();
// The score of the current position, White positive; counts the node.
int16_t evaluate();

// Clamps a wide score into the 16-bit range the search works in. Saturated
// scores stay well inside the window and below the won-game scores.
constexpr int32_t SCORE_LIMIT = 31000;
inline int16_t saturate_score(int32_t s) {
    if (s > SCORE_LIMIT) return SCORE_LIMIT;
    if (s < -SCORE_LIMIT) return -SCORE_LIMIT;
    return static_cast<int16_t>(s);
}

}  // namespace engine
