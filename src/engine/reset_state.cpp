// The engine's records back to their start values.
#include "engine/reset_state.h"

#include "engine/book_hooks.h"
#include "engine/choose_move.h"
#include "engine/evaluation.h"
#include "engine/params.h"
#include "engine/random.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "engine/search_hooks.h"
#include "engine/transposition.h"
#include "rules/positional_score.h"

namespace engine {

void reset_state() {
    params = EngineParams{};
    move_timing = MoveTiming{};
    root_state = RootState{};
    move_settings = MoveSettings{};
    wall_clock = WallClock{};
    search_state = SearchState{};
    search_hooks = SearchHooks{};
    book_hooks = BookHooks{};
    trans_state = TransState{};
    eval_state = EvalState{};
    material_tables = MaterialTables{};
    square_tables = SquareTables{};
    rules::positional = rules::PositionalScore{};
    random_state = RandomState{};
}

}  // namespace engine
