// The shipped book file: it loads cleanly, is larger than the built-in book,
// every line is a legal game from the standard start, and each
// transposition's two move orders reach the same position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/book_fixture.h"
#include "book/line_player.h"

namespace {

using Line = std::vector<int16_t>;

class ShippedBook : public book_test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        const std::string name = std::string(TAVRO_SOURCE_DATA_DIR) + "/sbook.txt";
        ASSERT_EQ(book::load_book(name.c_str()), 0) << written();
        lines = book_test::book_lines([](int i) { return book::book_word(i); });
    }
    std::vector<Line> lines;
};

TEST_F(ShippedBook, LoadsLargerThanTheBuiltInBook) {
    EXPECT_GE(book::book.book_tag, 0);
    EXPECT_GT(book::book.book_size, 2 * book::builtin_book_length);
    EXPECT_GT(lines.size(), 100u);
}

TEST_F(ShippedBook, EveryLineIsALegalGame) {
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(book_test::play_line(lines[k]), "") << "line " << k + 1;
    }
}

TEST_F(ShippedBook, TranspositionsReachTheSamePosition) {
    int markers = 0;
    for (const Line& line : lines) {
        for (size_t m = 0; m < line.size(); ++m) {
            if (line[m] != book::BOOK_MARKER) continue;
            ++markers;
            const Line before(line.begin(), line.begin() + static_cast<long>(m));
            const Line after(line.begin() + static_cast<long>(m) + 1, line.end());
            ASSERT_EQ(after.size(), before.size());
            ASSERT_EQ(book_test::play_line(after), "");
            const rules::BoardState reached = rules::board;
            ASSERT_EQ(book_test::play_line(before), "");
            EXPECT_EQ(std::memcmp(reached.cells, rules::board.cells, sizeof reached.cells), 0);
            EXPECT_EQ(reached.side_to_move, rules::board.side_to_move);
        }
    }
    EXPECT_GT(markers, 0);
}

}  // namespace
