// The built-in book's shape: 26 lines of 286 moves, each closed by a 0, then
// the end mark; no markers and no bad moves.
#include <gtest/gtest.h>

#include "book/book_words.h"
#include "book/reset_state.h"

namespace {

TEST(BuiltinBook, TwentySixLinesOf286MovesAndTheEndMark) {
    const int16_t* words = book::builtin_book;
    EXPECT_EQ(words[0], 0);
    int lines = 0;
    int moves = 0;
    int i = 1;
    while (words[i] != 0) {
        for (; words[i] != 0; ++i) {
            EXPECT_GT(words[i], 100) << i;
            ++moves;
        }
        ++lines;
        ++i;
    }
    EXPECT_EQ(lines, 26);
    EXPECT_EQ(moves, 286);
    EXPECT_EQ(i, book::builtin_book_length - 1);
    // The first and the last lines as written.
    EXPECT_EQ(words[1], 1115);
    EXPECT_EQ(words[2], 2218);
    const int16_t last[] = {1216, 2420, 812, 2824, 914, 2217, 0, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(words[book::builtin_book_length - 8 + k], last[k]);
}

TEST(BuiltinBook, InUseWhileNoLoadedBookIs) {
    book::reset_state();
    EXPECT_EQ(book::used_book_word(1), 1115);
    EXPECT_EQ(book::used_book_word(-1), 0);
    EXPECT_EQ(book::used_book_word(book::builtin_book_length + 5), 0);
}

}  // namespace
