// The walk over the book's lines with no screen: where each report stands,
// the stop between lines, and the game put back.
#include "book/book_walk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "book/book_fixture.h"
#include "rules/game_record.h"

namespace {

struct Spot {
    int line_number, line_start, word;
    bool operator==(const Spot&) const = default;
};

std::vector<Spot> spots;
int stops_asked = 0;

void record(const book::WalkSpot& s) {
    spots.push_back({s.line_number, s.line_start, s.word});
}

class BookWalk : public book_test::BookTest {
   protected:
    void SetUp() override {
        BookTest::SetUp();
        spots.clear();
        stops_asked = 0;
        // Words 1-3, 4-10 (a marker at 8) and 11-13.
        ASSERT_EQ(load_text("=1\r\n914,2217\r\n1115,2218,1115,2217=914\r\n1115,3399\r\n."), 0);
    }
};

TEST_F(BookWalk, ValidationReportsEachLinesFirstIllegalMove) {
    book::WalkReports reports;
    reports.illegal_move = record;
    reports.position_found = record;
    book::walk_book(1, reports);
    EXPECT_EQ(spots, (std::vector<Spot>{{2, 4, 6}, {3, 11, 12}}));
}

TEST_F(BookWalk, SearchReportsTheWordAfterThePosition) {
    play_squares({11, 15, 22, 18});
    book::WalkReports reports;
    reports.illegal_move = record;
    reports.position_found = record;
    book::walk_book(0, reports);
    EXPECT_EQ(spots, (std::vector<Spot>{{2, 4, 6}}));
}

TEST_F(BookWalk, StopEndsTheWalkBeforeTheNextLine) {
    book::WalkReports reports;
    reports.stop = [] { return ++stops_asked > 1; };
    reports.illegal_move = record;
    book::walk_book(1, reports);
    EXPECT_EQ(stops_asked, 2);
    EXPECT_TRUE(spots.empty());
}

TEST_F(BookWalk, WithoutHooksTheGameIsPutBack) {
    play_squares({9, 14, 22, 17});
    const rules::GameRecord game_before = rules::game;
    const rules::BoardState board_before = rules::board;
    for (int16_t validate = 0; validate <= 1; ++validate) {
        book::walk_book(validate, book::WalkReports{});
        EXPECT_EQ(rules::game.record_count, game_before.record_count);
        EXPECT_EQ(std::memcmp(rules::game.record, game_before.record, sizeof game_before.record),
                  0);
        EXPECT_EQ(std::memcmp(rules::board.cells, board_before.cells, sizeof board_before.cells),
                  0);
        EXPECT_EQ(rules::board.side_to_move, board_before.side_to_move);
    }
}

}  // namespace
