// Perft's compact position makes the same steps in the same order as the
// game's own generator and make/unmake: every step of a walk through the
// game's move lists folded into one word, against perft's fold, from the
// standard start and from crowded random positions on every board.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "position.h"
#include "rules/make_step.h"
#include "rules/movegen.h"
#include "rules/perft.h"

using namespace rules;
using namespace rules_test;

namespace {

// Every step down to `depth` through generate_moves and make_step, in list
// order, folded into h as perft_step_order folds them; returns the count.
uint64_t walk_steps(int depth, uint64_t& h) {
    if (!step_result.continue_jump) {
        moves.capture_found = 0;
        generate_moves();
    }
    PlySnapshot snapshot;
    save_snapshot(snapshot);
    uint64_t total = 0;
    for (int k = 1; k <= snapshot.move_count; ++k) {
        const int e = moves.ply_base + k;
        h = perft_fold_step(h, moves.move_from[e], moves.move_step[e], moves.move_piece[e]);
        if (depth == 1 && !snapshot.capture_found) {
            ++total;
            continue;
        }
        StepUndo undo;
        make_step(static_cast<int16_t>(k), undo);
        if (step_result.continue_jump) {
            total += walk_steps(depth, h);
        } else {
            total += depth == 1 ? 1 : walk_steps(depth - 1, h);
        }
        unmake_step(snapshot, undo);
    }
    return total;
}

struct Walk {
    uint64_t count;
    uint64_t order;
};

Walk walk_from_board(int depth) {
    reset_move_lists();
    build_piece_lists();
    count_material();
    step_result.continue_jump = 0;
    uint64_t h = 0;
    const uint64_t count = walk_steps(depth, h);
    return {count, h};
}

void expect_same_steps(int depth, const std::string& what) {
    const Walk walk = walk_from_board(depth);
    EXPECT_EQ(perft_step_order(depth), walk.order) << what << " depth " << depth;
    EXPECT_EQ(perft(depth), walk.count) << what << " depth " << depth;
}

constexpr int DEEPEST = 10;

TEST(PerftStepOrder, StandardStart) {
    for (int depth = 6; depth <= DEEPEST; ++depth) {
        load_initial();
        expect_same_steps(depth, "8x8 start");
    }
}

// A fold differs when two steps change places.
TEST(PerftStepOrder, FoldSeesTheOrder) {
    EXPECT_NE(perft_fold_step(perft_fold_step(0, 1, 2, 3), 4, 5, 6),
              perft_fold_step(perft_fold_step(0, 4, 5, 6), 1, 2, 3));
}

// Men and kings of both sides scattered on every board, some crowded
// enough that a side has more than 16 list entries (the wide key map).
TEST(PerftStepOrder, RandomPositionsOnEveryBoard) {
    std::mt19937 rng(91);
    const int16_t codes[] = {BLACK_MAN, BLACK_KING, WHITE_MAN, WHITE_KING};
    int wide = 0;
    for (int16_t w = 4; w <= 10; ++w) {
        for (int16_t h = 4; h <= 10; ++h) {
            for (int fill : {35, 80, 95}) {
                Position p;
                p.width = w;
                p.height = h;
                p.parity = static_cast<int16_t>(rng() % 2);
                p.side = rng() % 2 ? BLACK : WHITE;
                load(p);
                for (int n = 1; n <= board.square_count; ++n) {
                    if (static_cast<int>(rng() % 100) < fill)
                        board.cells[board.number_square[n]] = codes[rng() % 4];
                }
                build_piece_lists();
                if (pieces.black_count > 16 || pieces.white_count > 16) ++wide;
                expect_same_steps(4, std::to_string(w) + "x" + std::to_string(h) + " fill " +
                                         std::to_string(fill));
            }
        }
    }
    EXPECT_GT(wide, 10);
}

}  // namespace
