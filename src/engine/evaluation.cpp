// The leaf score: material by piece count, the carried positional score,
// double-corner and back-row patterns, rule-mode and drawish adjustments.
#include "engine/evaluation.h"

#include "engine/evaluate_leaf.h"
#include "engine/params.h"
#include "rules/make_step.h"

namespace engine {

MaterialTables material_tables;
EvalState eval_state;

void prepare_evaluation() {
    rules::count_material();
    build_material_tables();
    build_square_tables();
    eval_state.positional_score = 0;
}

static int16_t clamp16(int32_t v) {
    if (v > 32767) return 32767;
    if (v < -32767) return -32767;
    return static_cast<int16_t>(v);
}

void build_material_tables() {
    MaterialTables& t = material_tables;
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
}

int16_t evaluate() {
    return leaf_score<false>();
}

}  // namespace engine
