// The master search: wins found and scored by distance, the game's draws
// (repetition, fifty quiet plies) seen, fixed depths reproducible, and no
// illegal move on random positions.
#include <gtest/gtest.h>

#include <random>

#include "master/engine.h"
#include "master/evaluation.h"
#include "master/move_text.h"
#include "master_fixture.h"

using namespace master;
using namespace master_test;

namespace {

Position make(Bits black, Bits white, Bits kings, int side) {
    Position p;
    p.pieces[BLACK] = black;
    p.pieces[WHITE] = white;
    p.kings = kings;
    p.side = side;
    return p;
}

SearchResult at_depth(const Position& p, int depth, const GameHistory& h = {}) {
    Engine e(1 << 20);
    SearchLimits l;
    l.depth = depth;
    l.start = Clock::now();
    return e.think(p, h, l);
}

}  // namespace

TEST(MasterSearch, FindsTheWinAndScoresItByDistance) {
    // Black man on 14 takes 18 and 26 and crowns: White has nothing left.
    const Position p = make(bit(13), bit(17) | bit(25), 0, BLACK);
    const SearchResult r = at_depth(p, 3);
    ASSERT_TRUE(r.has_move);
    EXPECT_EQ(move_text(p, r.best), "14-23-30");
    EXPECT_EQ(r.score, MATE - 1);
    // The losing side to move with no move at all.
    const SearchResult none = at_depth(make(0, bit(5), 0, BLACK), 3);
    EXPECT_FALSE(none.has_move);
}

TEST(MasterSearch, FixedDepthIsReproducible) {
    const SearchResult a = at_depth(start_position(), 9);
    const SearchResult b = at_depth(start_position(), 9);
    EXPECT_EQ(a.best, b.best);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(a.depth, 9);
    EXPECT_GE(a.seldepth, 9);
    EXPECT_GE(a.line_length, 2);
}

// Three Black kings against one White king: lost for White unless the
// game's draw rules save it.
TEST(MasterSearch, SeesTheGamesDraws) {
    // Black kings on 1, 3, 12; White king on 29 (the single corner side).
    const Position p =
        make(bit(0) | bit(2) | bit(11), bit(28), bit(0) | bit(2) | bit(11) | bit(28), BLACK);
    const SearchResult free = at_depth(p, 8);
    EXPECT_GT(free.score, 200);

    // One more quiet ply and the game is drawn by the fifty-ply rule.
    GameHistory fifty;
    fifty.quiet_plies = QUIET_PLY_DRAW - 1;
    EXPECT_EQ(at_depth(p, 8, fifty).score, 0);

    // White to move after Black 12-16 and White 29-25, 16-12: 25-29 comes
    // back to the first position, a draw by repetition White takes.
    const Position p1 = make_move(p, Move{0, 11, 15});
    const Position p2 = make_move(p1, Move{0, 28, 24});
    const Position p3 = make_move(p2, Move{0, 15, 11});
    GameHistory h;
    h.push(hash_of(p));
    h.push(hash_of(p1));
    h.push(hash_of(p2));
    h.quiet_plies = 3;
    const SearchResult back = at_depth(p3, 8, h);
    EXPECT_EQ(move_text(p3, back.best), "25-29");
    EXPECT_EQ(back.score, 0);
    EXPECT_LT(at_depth(p3, 8).score, -200);
}

// The engine's move is always one of the game's moves, under a time limit
// (stopped searches included) and at fixed depths.
TEST(MasterSearch, PlaysOnlyLegalMovesOnRandomPositions) {
    std::mt19937 rng(7);
    Engine e(1 << 20);
    for (int i = 0; i < 300; ++i) {
        const Position p = random_position(rng, 1 + i % 12);
        SearchLimits l;
        if (i % 2 == 0) {
            l.depth = 1 + i % 7;
        } else {
            l.time_us = 2000;
        }
        l.start = Clock::now();
        const SearchResult r = e.think(p, {}, l);
        const auto game = game_successors(p);
        ASSERT_EQ(r.has_move, !game.empty()) << "position " << i;
        if (!r.has_move) continue;
        EXPECT_TRUE(game.count(key_of(make_move(p, r.best))) == 1) << "position " << i;
        // The line is a sequence of legal moves.
        Position q = p;
        for (int k = 0; k < r.line_length; ++k) {
            ASSERT_TRUE(master_successors(q).count(key_of(make_move(q, r.line[k]))) == 1);
            q = make_move(q, r.line[k]);
        }
    }
}

TEST(MasterEvaluation, IsTheSameForEitherColour) {
    // The board turned round with the colours swapped scores the same.
    auto turned = [](const Position& p) {
        auto flip = [](Bits x) {
            Bits y = 0;
            for (int b = 0; b < 32; ++b)
                if (x & bit(b)) y |= bit(31 - b);
            return y;
        };
        return make(flip(p.pieces[WHITE]), flip(p.pieces[BLACK]), flip(p.kings), other(p.side));
    };
    std::mt19937 rng(3);
    for (int i = 0; i < 2000; ++i) {
        const Position p = random_position(rng);
        EXPECT_EQ(evaluate(p), evaluate(turned(p))) << "position " << i;
    }
    EXPECT_EQ(evaluate(start_position()), DEFAULT_WEIGHTS.tempo);
}

TEST(MasterTable, KeepsTheDeeperAndTellsKeysApart) {
    TransTable t(1 << 16);
    TableHit hit;
    EXPECT_FALSE(t.probe(12345, hit));
    t.store(12345, 77, -150, 6, BOUND_EXACT);
    ASSERT_TRUE(t.probe(12345, hit));
    EXPECT_EQ(hit.move, 77);
    EXPECT_EQ(hit.score, -150);
    EXPECT_EQ(hit.depth, 6);
    EXPECT_EQ(hit.bound, BOUND_EXACT);
    EXPECT_FALSE(t.probe(12345 ^ (uint64_t{1} << 40), hit));
    // A shallow bound does not push out a deep result of the same search,
    // and a result without a move keeps the old move.
    t.store(12345, 0, 10, 1, BOUND_LOWER);
    ASSERT_TRUE(t.probe(12345, hit));
    EXPECT_EQ(hit.depth, 6);
    t.store(12345, 0, 20, 7, BOUND_LOWER);
    ASSERT_TRUE(t.probe(12345, hit));
    EXPECT_EQ(hit.move, 77);
    EXPECT_EQ(hit.depth, 7);
}
