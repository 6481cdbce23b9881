// The book probe: its conditions, the candidates of the built-in book, the
// loaded book replacing it, bad moves, transpositions and their limit, and
// damaged words with squares off the board.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/book_fixture.h"
#include "engine/random.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/reset_state.h"

namespace {

using book::probe;
using book::probe_book;

class BookProbe : public book_test::BookTest {
   protected:
    // Plays book moves on the board as a game would.
    void play(const std::vector<int16_t>& moves) {
        for (int16_t m : moves) {
            rules::Square from = 0, to = 0;
            ASSERT_TRUE(book::book_move_cells(m, from, to)) << m;
            ASSERT_EQ(rules::make_game_move(from, to, 0), 0) << m;
            if (!rules::step_result.continue_jump) {
                rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
            }
        }
    }
    // Every answer of many probes of the position.
    static std::set<int16_t> answers(int probes = 400) {
        std::set<int16_t> seen;
        for (int k = 0; k < probes; ++k) {
            probe_book();
            seen.insert(probe.book_move);
        }
        return seen;
    }
    void use_text_book(const std::string& body) {
        ASSERT_EQ(load_text("=1\r\n" + body), 0) << written();
    }
};

TEST_F(BookProbe, FirstMovesOfTheBuiltInBook) {
    engine::seed_random(7);
    int first_line = 0;
    for (int k = 0; k < 1000; ++k) {
        probe_book();
        first_line += probe.book_move == 1115;
    }
    // Later lines are reached ever more rarely (line k with 1 / 2^k).
    const std::set<int16_t> book_first = {1115, 914, 1116, 1014, 1015, 913, 1216};
    for (int16_t m : answers(4000)) EXPECT_EQ(book_first.count(m), 1u) << m;
    // The first line's move half of the time, and lines 4 to 16 offer it too.
    EXPECT_GT(first_line, 530);
    EXPECT_LT(first_line, 680);
}

TEST_F(BookProbe, NoMoveOutsideTheStandardGame) {
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"10x10", [] { rules::variant.width = rules::variant.height = 10; }},
        {"11 men", [] { rules::variant.men_per_side = 11; }},
        {"other corner", [] { rules::variant.corner_parity = 1; }},
        {"Kamikazi", [] { rules::variant.rule_mode = rules::Kamikazi; }},
        {"King-Race", [] { rules::variant.rule_mode = rules::KingRace; }},
        {"set-up start", [] { rules::game.starts_initial = 0; }},
        {"no record", [] { rules::game.record_count = -1; }},
    };
    for (const Case& c : cases) {
        rules::reset_state();
        rules::setup_board(1);
        c.change();
        probe.book_move = 1115;
        for (int k = 0; k < 20; ++k) {
            probe_book();
            EXPECT_EQ(probe.book_move, 0) << c.what;
        }
    }
}

TEST_F(BookProbe, FollowsTheGameAndStopsWhereNoLineGoesOn) {
    play({1115, 2318});
    EXPECT_EQ(answers(), (std::set<int16_t>{811}));
    play({811});
    EXPECT_EQ(answers(), (std::set<int16_t>{0}));
}

TEST_F(BookProbe, LoadedBookReplacesTheBuiltInOne) {
    use_text_book("1014,2318\r\n.");
    EXPECT_EQ(answers(), (std::set<int16_t>{1014}));
    book::book.book_tag = -1;
    EXPECT_EQ(answers().count(1115), 1u);
}

TEST_F(BookProbe, BadMoveGuidesButIsNeverOffered) {
    use_text_book("1115?,2218,1522\r\n914,2217\r\n.");
    EXPECT_EQ(answers(), (std::set<int16_t>{914}));
    play({1115, 2218});
    EXPECT_EQ(answers(), (std::set<int16_t>{1522}));
}

TEST_F(BookProbe, TranspositionRewritesTheGameCopyOnly) {
    // 11-15, 23-19 stands for 9-14, 22-17 (a made-up equivalence).
    use_text_book("1115,2319=914,2217\r\n914,2217,1116\r\n.");
    play({1115, 2319});
    const int16_t before = rules::game.record[1];
    EXPECT_EQ(answers(), (std::set<int16_t>{1116}));
    EXPECT_EQ(probe.book_rewrites, 1);
    EXPECT_EQ(rules::game.record[1], before);
}

TEST_F(BookProbe, MarkersSendingTheProbeBackAndForthStopAfter31Rewrites) {
    use_text_book("1115=914\r\n914=1115\r\n.");
    engine::seed_random(3);
    play({1115});
    probe_book();
    EXPECT_EQ(probe.book_rewrites, 31);
    EXPECT_EQ(probe.book_move, 0);
    // A move met before the loop is still returned.
    use_text_book("1115,2217\r\n1115=914\r\n914=1115\r\n.");
    for (int k = 0; k < 50; ++k) {
        probe_book();
        EXPECT_EQ(probe.book_move, 2217);
    }
}

// Square numbers 0, 33 and 99 have no cell: such words match nothing, and a
// candidate made of them comes back as a move with no cells.
TEST_F(BookProbe, WordsWithSquaresOffTheBoardNeverMatchAndCannotBePlayed) {
    use_text_book("3399,1115\r\n9933,2218\r\n1100\r\n.");
    const std::set<int16_t> first = answers();
    EXPECT_EQ(first, (std::set<int16_t>{3399, 9933, 1100}));
    for (int16_t m : first) {
        rules::Square from = 0, to = 0;
        EXPECT_FALSE(book::book_move_cells(m, from, to)) << m;
    }
    play({1115});
    EXPECT_EQ(answers(), (std::set<int16_t>{0}));
    rules::Square from = 0, to = 0;
    EXPECT_FALSE(book::book_move_cells(0, from, to));
    EXPECT_FALSE(book::book_move_cells(-32768, from, to));
    ASSERT_TRUE(book::book_move_cells(3228, from, to));
    EXPECT_EQ(from, rules::board.number_square[32]);
    EXPECT_EQ(to, rules::board.number_square[28]);
}

}  // namespace
