// The whole-side generators list exactly what a plain walk of the piece
// list gives (each piece in list order, its directions in table order, the
// plain moves dropped when any capture exists), field by field, on every
// board and in crowded positions where one side has more than 16 or 32
// pieces. Random games shuffle the list indexes and leave captured entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "position.h"
#include "rules/make_step.h"
#include "rules/movegen.h"

using namespace rules;
using namespace rules_test;

namespace {

struct Listed {
    int16_t from, step, score, piece;
    bool operator==(const Listed&) const = default;
};

struct Walked {
    std::vector<Listed> list;
    bool captures;  // the list holds the captures
};

// The list the generators must give for side_to_move, read from the cells
// and the piece list one piece and one direction at a time.
Walked walked_list(bool captures_only) {
    const int16_t side = board.side_to_move;
    const bool black = side == BLACK;
    const int16_t* list = black ? pieces.black_squares : pieces.white_squares;
    const int count = black ? pieces.black_count : pieces.white_count;
    const int16_t* dirs = black ? board.black_directions : board.white_directions;
    std::vector<Listed> jumps, steps;
    for (int i = 0; i < count; ++i) {
        const Square sq = list[i];
        if (sq == 0) continue;
        const int16_t code = board.cells[sq];
        for (int j = 0; j < ((code & 1) ? 4 : 2); ++j) {
            const int16_t d = dirs[j];
            const int16_t next = board.cells[sq + d];
            const auto index = static_cast<int16_t>(i);
            if (next == EMPTY) {
                steps.push_back({sq, d, 0, index});
            } else if (next > 0 && (next & side) == 0 && board.cells[sq + 2 * d] == EMPTY) {
                jumps.push_back({sq, static_cast<int16_t>(2 * d), 0, index});
            }
        }
    }
    if (captures_only || !jumps.empty()) return {jumps, true};
    return {steps, false};
}

std::vector<Listed> current_list() {
    std::vector<Listed> out;
    for (int k = 1; k <= moves.move_count; ++k) {
        const int e = moves.ply_base + k;
        out.push_back(
            {moves.move_from[e], moves.move_step[e], moves.move_score[e], moves.move_piece[e]});
    }
    return out;
}

// Both generators checked at the current node; leaves generate_moves' list.
void expect_lists_walked(const char* where) {
    moves.capture_found = 0;
    generate_captures();
    EXPECT_EQ(current_list(), walked_list(true).list) << where << ", captures";
    EXPECT_EQ(moves.capture_found, 1) << where;
    moves.capture_found = 0;
    generate_moves();
    const Walked expected = walked_list(false);
    EXPECT_EQ(current_list(), expected.list) << where << ", all moves";
    EXPECT_EQ(moves.capture_found, expected.captures ? 1 : 0) << where;
}

int side_count() {
    return board.side_to_move == BLACK ? pieces.black_count : pieces.white_count;
}

// A random game from the loaded position, the lists checked at each new
// node; returns the nodes checked and raises `largest` to the longest list
// of the side to move met.
int play_and_check(std::mt19937& rng, const char* where, int& largest) {
    reset_move_lists();
    build_piece_lists();
    count_material();
    int checked = 0;
    bool continuing = false;
    for (int ply = 0; ply < 40 && !::testing::Test::HasFailure(); ++ply) {
        if (!continuing) {
            expect_lists_walked(where);
            largest = std::max(largest, side_count());
            ++checked;
        }
        if (moves.move_count == 0) break;
        PlySnapshot snapshot;
        StepUndo undo;
        save_snapshot(snapshot);
        make_step(static_cast<int16_t>(1 + rng() % moves.move_count), undo);
        continuing = step_result.continue_jump == 1;
    }
    return checked;
}

TEST(MoveGenerationOrder, MatchesThePieceListWalk) {
    struct Crowd {
        const char* name;
        int fill;         // percent of the squares holding a piece
        int black_share;  // percent of those that are Black's
    };
    const Crowd crowds[] = {
        {"sparse", 30, 50},
        {"busy", 70, 50},
        {"crowded black", 90, 75},
        {"crowded white", 90, 25},
        {"one side nearly full", 96, 90},
    };
    std::mt19937 rng(77);
    int checked = 0;
    int largest = 0;
    for (const Crowd& crowd : crowds) {
        for (int16_t w = 4; w <= 10; ++w) {
            for (int16_t h = 4; h <= 10; ++h) {
                for (int round = 0; round < 3; ++round) {
                    Position p;
                    p.width = w;
                    p.height = h;
                    p.parity = static_cast<int16_t>(rng() % 2);
                    p.side = rng() % 2 ? BLACK : WHITE;
                    load(p);
                    for (int n = 1; n <= board.square_count; ++n) {
                        if (static_cast<int>(rng() % 100) >= crowd.fill) continue;
                        const bool black = static_cast<int>(rng() % 100) < crowd.black_share;
                        const bool king = rng() % 3 == 0;
                        board.cells[board.number_square[n]] = black
                                                                  ? (king ? BLACK_KING : BLACK_MAN)
                                                                  : (king ? WHITE_KING : WHITE_MAN);
                    }
                    checked += play_and_check(rng, crowd.name, largest);
                    ASSERT_FALSE(HasFailure()) << crowd.name << " " << w << "x" << h;
                }
            }
        }
    }
    EXPECT_GT(checked, 5000);
    EXPECT_GT(largest, 32);  // the lists of more than one and two key words were met
}

}  // namespace
