// The built-in three-move ballots, every one replayed on the program's own
// rules, and the reader's and the replay's refusals.
#include "tools/match_openings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "notation/fen.h"
#include "play/reset_all_state.h"
#include "rules/board.h"
#include "rules/game_record.h"

namespace {

class MatchOpenings : public ::testing::Test {
   protected:
    // play_opening works on the global rules::board and rules::game, which the tests read
    // afterwards, so each test starts from a reset state.
    void SetUp() override { play::reset_all_state(); }
};

TEST_F(MatchOpenings, EveryBallotIsLegalAndDistinct) {
    std::vector<tools::Opening> ballots;
    const std::string path = std::string(TAVRO_SOURCE_DATA_DIR) + "/" + tools::BALLOTS_FILE_NAME;
    // An empty string means success, here as in play_opening; any other text is the error.
    ASSERT_EQ(tools::read_ballots(path, ballots), "");
    EXPECT_GT(ballots.size(), 100u);
    std::set<std::string> seen, positions;
    for (const tools::Opening& o : ballots) {
        EXPECT_EQ(o.moves.size(), 3u) << o.name;
        EXPECT_EQ(tools::play_opening(o), "") << o.name;
        // Black moves first, so after three moves it is White's turn. A record count of 3 for each
        // ballot also shows that play_opening starts a new game instead of adding to the last one.
        EXPECT_EQ(rules::board.side_to_move, rules::WHITE) << o.name;
        EXPECT_EQ(rules::game.record_count, 3) << o.name;
        EXPECT_TRUE(seen.insert(o.name).second) << "twice: " << o.name;
        // Two orders of the same moves are one opening, listed once.
        EXPECT_TRUE(positions.insert(notation::board_fen()).second) << "transposed: " << o.name;
    }
}

TEST_F(MatchOpenings, RefusesWhatDoesNotFit) {
    // In the fourth case 15x22 has taken the man on 18 and left 15 empty. White may retake with
    // 25x18, but the further jump to 11 has nothing to take, so the whole move is refused. In the
    // last case 13x22 would be a legal capture; the trailing x spoils the text.
    const struct {
        std::vector<std::string> moves;
        const char* why;
    } cases[] = {
        {{"11-15", "22-18", "15-19"}, "move 3 '15-19' is not legal"},  // the capture is compulsory
        {{"11-16"}, ""},
        {{"22-18"}, "move 1 '22-18' is not legal"},  // Black moves first
        {{"11-15", "22-18", "15x22", "25x18x11"}, "move 4 '25x18x11' is not legal"},
        {{"11-15", "22-18", "15x22", "26x17"}, ""},
        {{"9-13", "22-17", "13-22x"}, "move 3 '13-22x' is not legal"},
    };
    for (const auto& c : cases) {
        tools::Opening o;
        o.moves = c.moves;
        EXPECT_EQ(tools::play_opening(o), c.why) << c.moves.back();
    }
    tools::Opening from_fen;
    // With a FEN the moves start from that position and its side to move: 14 jumps the man on 10
    // and lands on 7. number_square turns the printed square number into the index of cells.
    from_fen.fen = "W:W14:B10,1";
    from_fen.moves = {"14x7"};
    EXPECT_EQ(tools::play_opening(from_fen), "");
    EXPECT_EQ(rules::board.cells[rules::board.number_square[7]], rules::WHITE_MAN);
}

TEST_F(MatchOpenings, ReaderNamesTheBadLine) {
    const std::string path = ::testing::TempDir() + "/ballots-bad.txt";
    std::ofstream(path) << "# comment\n11-15 23-19\n11-15 2x-19\n";
    std::vector<tools::Opening> openings;
    EXPECT_EQ(tools::read_ballots(path, openings), path + ":3: '2x-19' is not a move");
    EXPECT_NE(tools::read_ballots(path + ".missing", openings), "");
}

}  // namespace
