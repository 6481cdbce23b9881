// The shipped book file: it loads cleanly, is larger than the built-in book,
// every line is a legal game from the standard start, and each
// transposition's two move orders reach the same position.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "book/book_walk.h"
#include "book/book_words.h"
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

int lines_walked = 0;
int illegal_moves = 0;

TEST_F(ShippedBook, ValidationWalkFindsNothingToReport) {
    book::WalkReports reports;
    reports.stop = [] {
        ++lines_walked;
        return false;
    };
    reports.illegal_move = [](const book::WalkSpot& spot) {
        ++illegal_moves;
        ADD_FAILURE() << "line " << spot.line_number << ": illegal move at word " << spot.word;
    };
    book::walk_book(1, reports);
    EXPECT_EQ(illegal_moves, 0);
    EXPECT_EQ(lines_walked, static_cast<int>(lines.size()));
}

// Started anywhere, the program finds a book: the working directory's own
// first, else the installed or the source tree's copy.
TEST_F(ShippedBook, StartBookIsFoundFromAnyDirectory) {
    enter_dir();
    const std::string found = book::find_start_book();
    EXPECT_NE(found, "sbook.txt");
    EXPECT_EQ(found.substr(found.size() - 10), "/sbook.txt");
    EXPECT_EQ(::access(found.c_str(), R_OK), 0);
    // The report names the book as the user knows it, not where it was found.
    clear_written();
    EXPECT_EQ(book::load_start_book(), 0);
    EXPECT_EQ(written().rfind(lf_cr("\nLoaded sbook.txt, size="), 0), 0u) << written();
    write_file("sbook.txt", "=7\r\n914\r\n.");
    EXPECT_STREQ(book::find_start_book(), "sbook.txt");
    clear_written();
    EXPECT_EQ(book::load_start_book(), 0);
    EXPECT_EQ(book::book.book_tag, 7);
    EXPECT_EQ(written(), lf_cr("\nLoaded sbook.txt, size=2\n"));
}

}  // namespace
