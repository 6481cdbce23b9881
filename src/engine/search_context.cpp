// The game's search context and the global names of its records.
#include "engine/search_context.h"

namespace engine {

// Holds the game's single search context and binds the global names to its members, so code using
// a global and code handed game_context change the same data.
SearchContext game_context;
SearchState& search_state = game_context.search;
EvalState& eval_state = game_context.eval;
EngineParams& params = game_context.params;
TransState& trans_state = game_context.trans;
TransTable& trans_table = game_context.table;
RootState& root_state = game_context.root;
RandomState& random_state = game_context.random;
MaterialTables& material_tables = game_context.material_tables;
// A qualified definition like this compiles only if namespace leaf already declares the name, so
// renames must match there too.
leaf::SearchLeafPlan& leaf::search_leaf_plan = game_context.leaf_plan;
leaf::CornerBits& leaf::corner_bits = game_context.corner_bits;
leaf::BackRowTables& leaf::back_row_tables = game_context.back_row_tables;

}  // namespace engine
