// The master generator against the game's own rules: the board's
// geometry, the successors of many random positions, perft from the start,
// and the moves' paths and texts.
#include <gtest/gtest.h>

#include <random>

#include "master/move_text.h"
#include "master_fixture.h"
#include "rules/board.h"
#include "rules/perft.h"

using namespace master;
using namespace master_test;

// The shifts of a whole word agree with the per-square step table.
TEST(MasterGeometry, ShiftsAgreeWithSteps) {
    for (int d = 0; d < 4; ++d) {
        for (int b = 0; b < SQUARES; ++b) {
            const int n = GEOMETRY.step[d][b];
            EXPECT_EQ(shifted(bit(b), d), n < 0 ? 0u : bit(n)) << "direction " << d << " bit " << b;
        }
    }
    // Square 1 is Black's back right (column 7), square 4 the single corner.
    EXPECT_EQ(column_of(0), 7);
    EXPECT_EQ(column_of(3), 1);
    EXPECT_EQ(column_of(4), 8);
}

TEST(MasterMoves, SuccessorsEqualTheGamesOnRandomPositions) {
    std::mt19937 rng(24);
    int with_captures = 0;
    int with_long_jumps = 0;
    for (int i = 0; i < 20000; ++i) {
        const Position p = random_position(rng, 1 + i % 12);
        const auto game = game_successors(p);
        const auto ours = master_successors(p);
        ASSERT_EQ(ours, game) << "position " << i;
        MoveList list;
        generate_moves(p, list);
        if (list.count > 0 && list.moves[0].is_capture()) ++with_captures;
        for (int k = 0; k < list.count; ++k)
            if (std::popcount(list.moves[k].captured) >= 2) ++with_long_jumps;
        // capture_sources agrees with the captures listed.
        Bits sources = 0;
        MoveList caps;
        generate_captures(p, caps);
        for (int k = 0; k < caps.count; ++k) sources |= bit(caps.moves[k].from);
        EXPECT_EQ(capture_sources(p, p.side), sources);
    }
    // The positions did test captures and multi-jumps.
    EXPECT_GT(with_captures, 2000);
    EXPECT_GT(with_long_jumps, 200);
}

TEST(MasterMoves, PerftFromTheStartEqualsTheGames) {
    rules::variant = rules::Variant{};
    for (int depth = 1; depth <= 8; ++depth) {
        rules::setup_board(1);
        EXPECT_EQ(master_perft(start_position(), depth), rules::perft(depth)) << "depth " << depth;
    }
}

// A man crowned by a jump stops there; a king may go round to its own
// square; a double jump is one move with its whole path.
TEST(MasterMoves, JumpCases) {
    struct Case {
        const char* name;
        Bits black, white, kings;
        int side;
        const char* moves;  // the move texts, in generation order
    };
    const Case cases[] = {
        // Black man on 22 jumps 26 onto 31 and is crowned; a further
        // jump over 27 as a king is not taken.
        {"crowning ends", bit(21), bit(25) | bit(26), 0, BLACK, "22-31"},
        {"double jump", bit(13), bit(17) | bit(25), 0, BLACK, "14-23-30"},
        // Black king on 15 round 19, 27, 26 and 18, back on 15: the two
        // ways round are one move.
        {"king round", bit(14), bit(17) | bit(18) | bit(25) | bit(26), bit(14), BLACK,
         "15-24-31-22-15"},
    };
    for (const Case& c : cases) {
        Position p;
        p.pieces[BLACK] = c.black;
        p.pieces[WHITE] = c.white;
        p.kings = c.kings;
        p.side = c.side;
        MoveList list;
        generate_moves(p, list);
        std::string texts;
        for (int i = 0; i < list.count; ++i) {
            if (i > 0) texts += ' ';
            texts += move_text(p, list.moves[i]);
        }
        EXPECT_EQ(texts, c.moves) << c.name;
        EXPECT_EQ(master_successors(p), game_successors(p)) << c.name;
    }
}
