// Perft: every complete move to a fixed depth, counted at the leaves.
#include "rules/perft.h"

#include "rules/make_step_side.h"

namespace rules {

// Plies a counted line may use; continuation hops are plies too.
constexpr int PERFT_MAX_PLY = MOVE_LIST_PLIES - 2;

static bool perft_overflow = false;

// The node's list is in place when it continues a multi-jump; otherwise it
// is generated here. With one complete move left, a list of plain moves is
// the answer as it stands; a capture may continue, so each one is made.
// The search's own per-side generation and make/unmake do the work.
template <int16_t Side>
static uint64_t count_paths(int depth, int ply) {
    if (!step_result.continue_jump) {
        moves.capture_found = 0;
        generate_side_moves<Side>();
    }
    const int n = moves.move_count;
    if (depth == 1 && !moves.capture_found) return static_cast<uint64_t>(n);
    if (ply >= PERFT_MAX_PLY) {
        perft_overflow = true;
        return 0;
    }
    PlySnapshot snapshot;
    store_snapshot(snapshot);
    StepUndo undo;
    uint64_t total = 0;
    for (int k = 1; k <= n; ++k) {
        make_side_step<Side>(static_cast<int16_t>(k), undo);
        if (step_result.continue_jump) {
            total += count_paths<Side>(depth, ply + 1);
        } else if (depth == 1) {
            total += 1;
        } else {
            total += count_paths<other_side(Side)>(depth - 1, ply + 1);
        }
        restore_snapshot(snapshot);
        unmake_side_step<Side>(undo);
    }
    return total;
}

// The count below the node just entered, for whichever side is to move.
static uint64_t count_below(int depth, int ply) {
    return board.side_to_move == WHITE ? count_paths<WHITE>(depth, ply)
                                       : count_paths<BLACK>(depth, ply);
}

static void prepare_root() {
    reset_move_lists();
    build_piece_lists();
    count_material();
    step_result.continue_jump = 0;
    perft_overflow = false;
}

uint64_t perft(int depth, bool* overflow) {
    prepare_root();
    uint64_t total = depth < 1 ? 1 : count_below(depth, 1);
    if (overflow) *overflow = perft_overflow;
    return total;
}

uint64_t perft_divide(int depth, PerftDivide& out, bool* overflow) {
    prepare_root();
    moves.capture_found = 0;
    generate_moves();
    out.move_count = moves.move_count;
    PlySnapshot snapshot;
    save_snapshot(snapshot);
    StepUndo undo;
    uint64_t total = 0;
    for (int k = 1; k <= out.move_count; ++k) {
        out.from[k] = moves.move_from[k];
        out.to[k] = static_cast<int16_t>(moves.move_from[k] + moves.move_step[k]);
        make_step(static_cast<int16_t>(k), undo);
        uint64_t paths = 1;
        if (step_result.continue_jump) {
            paths = count_below(depth < 1 ? 1 : depth, 2);
        } else if (depth > 1) {
            paths = count_below(depth - 1, 2);
        }
        unmake_step(snapshot, undo);
        out.paths[k] = paths;
        total += paths;
    }
    if (overflow) *overflow = perft_overflow;
    return total;
}

}  // namespace rules
