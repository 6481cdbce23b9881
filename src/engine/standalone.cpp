// Engine set-up outside the interactive program.
#include "engine/standalone.h"

#include <cstdlib>

#include "engine/choose_move.h"
#include "engine/eval_noise.h"
#include "engine/evaluation.h"
#include "engine/hash_keys.h"
#include "engine/params.h"
#include "engine/random.h"
#include "engine/root_control.h"
#include "engine/search.h"
#include "engine/trans_table.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/positional_score.h"

namespace engine {

void prepare_standalone(int32_t table_bytes) {
    seed_random(1);
    build_hash_keys();
    fill_eval_noise();
    if (trans_table.base != nullptr || table_bytes < 100 * TRANS_ELEMENT_BYTES) return;
    const int32_t elements = table_bytes / TRANS_ELEMENT_BYTES / 100 * 100;
    trans_table.base =
        static_cast<uint8_t*>(std::calloc(static_cast<size_t>(elements), TRANS_ELEMENT_BYTES));
    if (trans_table.base == nullptr) return;
    trans_table.block_bytes = elements * TRANS_ELEMENT_BYTES;
    trans_table.trans_elements = elements;
    trans_table.extent_words = elements * 6;
}

notation::FenError load_position(const char* fen, int16_t width, int16_t height,
                                 int16_t rule_mode) {
    rules::variant.width = width;
    rules::variant.height = height;
    rules::variant.corner_parity = 0;
    rules::variant.men_per_side = rules::default_men(width, height);
    rules::variant.rule_mode = rule_mode;
    rules::setup_board(0);
    notation::FenPosition position;
    const notation::FenError error = notation::parse_fen(fen, rules::board.square_count, position);
    if (error == notation::FenError::none) notation::place_fen(position);
    rules::game.record_count = 0;
    rules::step_result.continue_jump = 0;
    return error;
}

void reset_engine_state() {
    search_state = SearchState{};
    root_state = RootState{};
    move_settings = MoveSettings{};
    eval_state = EvalState{};
    rules::positional.score = 0;
}

void search_fixed(int16_t iq_level) {
    params.time_per_move = 0;
    params.iq_level = iq_level;
    set_time_budget();
    build_root_list();
    reset_search_control();
    start_search();
}

}  // namespace engine
