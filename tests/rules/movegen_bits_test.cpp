// The occupancy bits kept beside the piece lists: after every make and
// unmake of a random walk they equal a rebuild from the board, and the
// capture test they give agrees with a look at every piece on the board.
#include "rules/movegen_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "position.h"
#include "rules/make_step.h"
#include "rules/movegen.h"

using namespace rules;
using namespace rules_test;

namespace {

// The side to move can jump: judged from the cells alone.
bool board_has_capture() {
    const int16_t side = board.side_to_move;
    const int16_t man = side == BLACK ? BLACK_MAN : WHITE_MAN;
    const int16_t enemy = other_side(side);
    const int16_t* dirs = side == BLACK ? board.black_directions : board.white_directions;
    for (int n = 1; n <= board.square_count; ++n) {
        const Square sq = board.number_square[n];
        const int16_t c = board.cells[sq];
        if (c <= 0 || (c & side) == 0) continue;
        for (int j = 0; j < (c == man ? 2 : 4); ++j) {
            if ((board.cells[sq + dirs[j]] & enemy) && board.cells[sq + 2 * dirs[j]] == EMPTY)
                return true;
        }
    }
    return false;
}

// The kept bits and cell indexes against a rebuild.
void expect_bits_current() {
    const Occupancy kept = occupancy;
    build_occupancy();
    EXPECT_EQ(kept.black, occupancy.black);
    EXPECT_EQ(kept.white, occupancy.white);
    EXPECT_EQ(kept.kings, occupancy.kings);
    for (int i = 0; i < pieces.black_count; ++i) {
        const Square sq = pieces.black_squares[i];
        if (sq != 0) {
            EXPECT_EQ(kept.index_at[sq], i);
        }
    }
    for (int i = 0; i < pieces.white_count; ++i) {
        const Square sq = pieces.white_squares[i];
        if (sq != 0) {
            EXPECT_EQ(kept.index_at[sq], i);
        }
    }
    const bool bits_say =
        board.side_to_move == BLACK ? capture_possible<BLACK>() : capture_possible<WHITE>();
    EXPECT_EQ(bits_say, board_has_capture());
}

struct Frame {
    PlySnapshot snapshot;
    StepUndo undo;
};

// Random moves made and taken back, the bits checked after each.
long walk(std::mt19937& rng, int steps) {
    constexpr int max_depth = 40;
    Frame frames[max_depth];
    int depth = 0;
    long made = 0;
    reset_move_lists();
    build_piece_lists();
    count_material();
    bool ready = false;
    for (int n = 0; n < steps && !::testing::Test::HasFailure(); ++n) {
        if (!ready) {
            moves.capture_found = 0;
            generate_moves();
            ready = true;
        }
        if (depth > 0 && (moves.move_count == 0 || depth == max_depth || rng() % 3 == 0)) {
            Frame& f = frames[--depth];
            unmake_step(f.snapshot, f.undo);
            ready = true;
        } else if (moves.move_count > 0) {
            Frame& f = frames[depth++];
            save_snapshot(f.snapshot);
            make_step(static_cast<int16_t>(1 + rng() % moves.move_count), f.undo);
            ++made;
            ready = step_result.continue_jump == 1;
        } else {
            break;
        }
        expect_bits_current();
    }
    while (depth > 0) {
        Frame& f = frames[--depth];
        unmake_step(f.snapshot, f.undo);
    }
    return made;
}

TEST(OccupancyBits, FollowMakeAndUnmakeOnEveryBoard) {
    std::mt19937 rng(2024);
    long total = 0;
    for (int16_t w = 4; w <= 10; ++w) {
        for (int16_t h = 4; h <= 10; ++h) {
            for (int16_t parity = 0; parity <= 1; ++parity) {
                load_initial(w, h, parity);
                total += walk(rng, 400);
                ASSERT_FALSE(HasFailure()) << w << "x" << h << " parity " << parity;
            }
        }
    }
    EXPECT_GT(total, 10000);
}

struct Piece {
    int x, y;  // column and row, 1-based, row 1 at the top
    int16_t code;
};

// Jumps towards the edges: a step over the edge must meet no bit of a cell
// on the far side of the board.
TEST(OccupancyBits, NoJumpAcrossTheEdge) {
    struct Case {
        int16_t width, height, side;
        std::vector<Piece> pieces;
        bool capture;
    };
    const Case cases[] = {
        // Black man jumping up-left over the left edge, and on the board.
        {8, 8, BLACK, {{2, 7, BLACK_MAN}, {1, 6, WHITE_MAN}}, false},
        {8, 8, BLACK, {{3, 6, BLACK_MAN}, {2, 5, WHITE_MAN}}, true},
        // Up-right over the right edge, and over the top row.
        {8, 8, BLACK, {{7, 6, BLACK_MAN}, {8, 5, WHITE_MAN}}, false},
        {8, 8, BLACK, {{3, 2, BLACK_MAN}, {2, 1, WHITE_MAN}}, false},
        // A White king backwards and forwards at the edges.
        {8, 8, WHITE, {{2, 1, WHITE_KING}, {1, 2, BLACK_MAN}}, false},
        {8, 8, WHITE, {{8, 3, WHITE_KING}, {7, 4, BLACK_MAN}}, true},
        {8, 8, WHITE, {{2, 7, WHITE_KING}, {1, 8, BLACK_MAN}}, false},
        {8, 8, WHITE, {{2, 7, WHITE_KING}, {1, 6, BLACK_MAN}}, false},
        // The largest board, and an odd width.
        {10, 10, BLACK, {{2, 9, BLACK_MAN}, {1, 8, WHITE_MAN}}, false},
        {10, 10, BLACK, {{9, 8, BLACK_MAN}, {10, 7, WHITE_MAN}}, false},
        {10, 10, BLACK, {{9, 8, BLACK_MAN}, {8, 7, WHITE_MAN}}, true},
        {9, 9, BLACK, {{8, 7, BLACK_MAN}, {9, 6, WHITE_MAN}}, false},
        {9, 9, BLACK, {{2, 7, BLACK_MAN}, {1, 6, WHITE_MAN}}, false},
        {9, 9, BLACK, {{4, 7, BLACK_MAN}, {3, 6, WHITE_MAN}}, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        load({.side = c.side, .width = c.width, .height = c.height});
        for (const Piece& p : c.pieces) {
            ASSERT_TRUE(is_playable(p.x, p.y)) << "case " << row;
            board.cells[cell_of(p.x, p.y)] = p.code;
        }
        reset_move_lists();
        build_piece_lists();
        EXPECT_EQ(board_has_capture(), c.capture) << "case " << row;
        const bool bits_say =
            board.side_to_move == BLACK ? capture_possible<BLACK>() : capture_possible<WHITE>();
        EXPECT_EQ(bits_say, c.capture) << "case " << row;
    }
}

TEST(OccupancyBits, CountBitsAgreesWithTheStandardCount) {
    const uint64_t cases[] = {0,
                              1,
                              0x8000000000000000ull,
                              0xFFFFFFFFFFFFFFFFull,
                              0x5555555555555555ull,
                              0x0123456789ABCDEFull,
                              0x1FFFFFFFFFFFFFFFull};
    for (uint64_t x : cases) EXPECT_EQ(rules::count_bits(x), std::popcount(x)) << std::hex << x;
}

}  // namespace
