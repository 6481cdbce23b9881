// The one writer of move text: plain steps, captures with and without 'x',
// multi-jumps with every landing square, and a buffer too small.
#include "rules/move_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "position.h"

using namespace rules;

namespace {

std::string text_of(const std::vector<int>& squares, bool capture_x, int size = MOVE_TEXT_SIZE) {
    std::vector<Square> path;
    for (int n : squares) path.push_back(board.number_square[n]);
    char out[MOVE_TEXT_SIZE];
    const int length =
        write_move_text(out, size, path.data(), static_cast<int>(path.size()), capture_x);
    EXPECT_EQ(length, static_cast<int>(std::string(out).size()));
    return out;
}

TEST(MoveText, WritesSquaresWithDashOrX) {
    rules_test::load_initial();
    struct Case {
        std::vector<int> squares;
        bool capture_x;
        const char* text;
    } cases[] = {
        {{11, 15}, false, "11-15"},
        {{11, 15}, true, "11-15"},  // a plain step
        {{15, 24}, false, "15-24"},
        {{15, 24}, true, "15x24"},  // one jump
        {{6, 15, 24, 31}, true, "6x15x24x31"},
        {{6, 15, 24}, false, "6-15-24"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.squares, c.capture_x), c.text);
}

TEST(MoveText, CutsToTheBufferAndWritesUnnumberedCellsAsZero) {
    rules_test::load_initial();
    EXPECT_EQ(text_of({6, 15, 24, 31}, true, 6), "6x15x");
    char out[8];
    const Square path[2] = {0, board.number_square[1]};
    write_move_text(out, sizeof out, path, 2, false);
    EXPECT_STREQ(out, "0-1");
}

}  // namespace
