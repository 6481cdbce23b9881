// The leaf score: material by piece count, the carried positional score,
// double-corner and back-row patterns, rule-mode and drawish adjustments.
#include "engine/evaluation.h"

#include "engine/evaluate_leaf.h"
#include "engine/params.h"
#include "rules/make_step.h"
#include "rules/positional_score.h"

namespace engine {

void prepare_evaluation(SearchContext& c) {
    rules::count_material();
    build_material_tables(c.material_tables);
    build_square_tables();
    rules::positional.score = 0;
}

void prepare_evaluation() {
    prepare_evaluation(game_context);
}

static int16_t clamp16(int32_t v) {
    if (v > 32767) return 32767;
    if (v < -32767) return -32767;
    return static_cast<int16_t>(v);
}

// side_value from material and king_bonus; a side never has more pieces
// than the tables reach, so the entries past that stay unread.
static void build_side_values(MaterialTables& t) {
    for (int kings = 0; kings < MATERIAL_ENTRIES; ++kings) {
        for (int men = 0; kings + men < MATERIAL_ENTRIES; ++men)
            t.side_value[kings][men] = t.material[kings + men] + t.king_bonus[kings];
    }
}

void build_material_tables(MaterialTables& t) {
    const int32_t m = params.man_value;
    const int32_t k = params.king_value;
    // Steps 1 to 4.
    t.material[0] = -10000;
    t.king_bonus[0] = -40;
    for (int32_t n = 1; n < MATERIAL_ENTRIES; ++n) {
        t.material[n] = clamp16(n * m);
        t.king_bonus[n] = clamp16(n * (k - m - 70) + 70);
    }
    // Step 5. The side ahead keeps 70 less while it has exactly this many.
    const int16_t white = rules::material.white_total;
    const int16_t black = rules::material.black_total;
    if (white > black && white < MATERIAL_ENTRIES)
        t.material[white] = clamp16(t.material[white] - 70);
    if (black > white && black < MATERIAL_ENTRIES)
        t.material[black] = clamp16(t.material[black] - 70);
    build_side_values(t);
}

void build_material_tables() {
    build_material_tables(material_tables);
}

int16_t evaluate() {
    return leaf_score<false>(game_context);
}

namespace leaf {

void prepare_search_leaf_plan(SearchContext& c) {
    SearchLeafPlan& p = c.leaf_plan;
    p.general = rules::variant.rule_mode == rules::Kamikazi || !c.back_row_tables.ready;
    for (int i = 0; i < EVAL_NOISE_SIZE; ++i)
        p.noise[i] = params.noise_level != 0 ? eval_noise.offsets[i] : int16_t{0};
}

int16_t general_search_leaf(SearchContext& c) {
    return leaf_score<true>(c);
}

}  // namespace leaf

}  // namespace engine
