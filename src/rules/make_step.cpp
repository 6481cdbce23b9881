// Material counting and the search's make and unmake of one step, kept
// consistent with the board and the piece lists without rebuilding them.
#include "rules/make_step.h"

#include "rules/make_step_side.h"
#include "rules/positional_score.h"

namespace rules {

MaterialCounts material;
StepResults step_result;
PositionalScore positional;

void count_material() {
    MaterialCounts& m = material;
    for (int c = 2; c <= 5; ++c) m.piece_count[c] = 0;
    for (int x = 1; x <= variant.width; ++x) {
        for (int y = 1; y <= variant.height; ++y) {
            const int16_t c = board.cells[cell_of(x, y)];
            if (c >= BLACK_MAN && c <= WHITE_KING) ++m.piece_count[c];
        }
    }
    m.black_total = static_cast<int16_t>(m.piece_count[BLACK_MAN] + m.piece_count[BLACK_KING]);
    m.white_total = static_cast<int16_t>(m.piece_count[WHITE_MAN] + m.piece_count[WHITE_KING]);
}

void save_snapshot(PlySnapshot& s) {
    store_snapshot(s);
}

void make_step(int16_t k, StepUndo& undo) {
    if (board.side_to_move == WHITE) {
        make_side_step<WHITE>(k, undo);
    } else {
        make_side_step<BLACK>(k, undo);
    }
}

void unmake_step(const PlySnapshot& s, const StepUndo& u) {
    const AgreementCheck check;
    // Steps 1 and 2.
    restore_snapshot(s);
    // Steps 3 to 7.
    if (s.side_to_move == WHITE) {
        unmake_side_step<WHITE>(u);
    } else {
        unmake_side_step<BLACK>(u);
    }
    check.verify();
}

}  // namespace rules
