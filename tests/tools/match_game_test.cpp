// One game of a match in-process: the match's own draws (repetition, the
// quiet plies, the ply limit) and the game's own end, and the worker's
// answer read back.
#include "tools/match_game.h"

#include <gtest/gtest.h>

#include "engine/standalone.h"
#include "play/reset_all_state.h"
#include "rules/board.h"
#include "rules/game_record.h"

namespace {

class MatchGame : public ::testing::Test {
   protected:
    play::SideSettings a;
    play::SideSettings b;

    void SetUp() override {
        play::reset_all_state();
        engine::prepare_standalone(1 << 20);
    }

    play::GameOutcome from(const char* fen, int max_plies = 200) {
        play::GamePlan plan;
        plan.opening.fen = fen;
        plan.black = &a;
        plan.white = &b;
        plan.base.book_on = 0;
        plan.base.time_per_move = 0;
        plan.base.iq_level = 20;
        plan.max_plies = max_plies;
        return play::play_game(plan);
    }
};

TEST_F(MatchGame, EndsAndDrawsAsTheMatchSays) {
    const struct {
        const char* fen;
        int max_plies;
        play::GameResult result;
        const char* reason;
    } cases[] = {
        // Two kings each in the double corners: a draw before long.
        {"B:WK28,K32:BK1,K5", 200, play::GameResult::draw, ""},
        {"B:WK28,K32:BK1,K5", 3, play::GameResult::draw, "ply limit"},
        // No piece, no move: lost before a move, or after White's one.
        {"B:W32:B", 200, play::GameResult::white_wins, "no move"},
        {"W:W32:B", 200, play::GameResult::white_wins, "no move"},
    };
    for (const auto& c : cases) {
        const play::GameOutcome o = from(c.fen, c.max_plies);
        EXPECT_EQ(o.result, c.result) << c.fen << ": " << o.reason;
        if (*c.reason) {
            EXPECT_EQ(o.reason, c.reason) << c.fen;
        } else if (c.result == play::GameResult::draw) {
            EXPECT_TRUE(o.reason == "threefold repetition" ||
                        o.reason == "50 plies without a man move or a capture")
                << o.reason;
        }
    }
}

TEST_F(MatchGame, AnswerReadsBack) {
    play::GameOutcome o;
    o.result = play::GameResult::draw;
    o.plies = 57;
    o.reason = "threefold\nrepetition";
    o.pdn = "[Event \"x\"]\n\n1. 11-15 *\n\n";
    play::GameOutcome back;
    ASSERT_TRUE(play::parse_outcome(play::outcome_text(o), back));
    EXPECT_EQ(back.result, o.result);
    EXPECT_EQ(back.plies, 57);
    EXPECT_EQ(back.reason, "threefold repetition");
    EXPECT_EQ(back.pdn, o.pdn);
    EXPECT_FALSE(play::parse_outcome("result d\nplies 3\n", back));
}

}  // namespace
