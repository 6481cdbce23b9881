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
    tools::SideSettings a;
    tools::SideSettings b;

    void SetUp() override {
        play::reset_all_state();
        engine::prepare_standalone(1 << 20);
    }

    tools::GameOutcome from(const char* fen, int max_plies = 200) {
        tools::GamePlan plan;
        plan.opening.fen = fen;
        plan.black = &a;
        plan.white = &b;
        plan.base.book_on = 0;
        plan.base.time_per_move = 0;
        plan.base.iq_level = 20;
        plan.max_plies = max_plies;
        return tools::play_game(plan);
    }
};

TEST_F(MatchGame, EndsAndDrawsAsTheMatchSays) {
    const struct {
        const char* fen;
        int max_plies;
        tools::GameResult result;
        const char* reason;
    } cases[] = {
        // Two kings each in the double corners: a draw before long.
        {"B:WK28,K32:BK1,K5", 200, tools::GameResult::draw, ""},
        {"B:WK28,K32:BK1,K5", 3, tools::GameResult::draw, "ply limit"},
        // No piece, no move: lost before a move, or after White's one.
        {"B:W32:B", 200, tools::GameResult::white_wins, "no move"},
        {"W:W32:B", 200, tools::GameResult::white_wins, "no move"},
    };
    for (const auto& c : cases) {
        const tools::GameOutcome o = from(c.fen, c.max_plies);
        EXPECT_EQ(o.result, c.result) << c.fen << ": " << o.reason;
        if (*c.reason) {
            EXPECT_EQ(o.reason, c.reason) << c.fen;
        } else if (c.result == tools::GameResult::draw) {
            EXPECT_TRUE(o.reason == "threefold repetition" ||
                        o.reason == "50 plies without a man move or a capture")
                << o.reason;
        }
    }
}

TEST_F(MatchGame, AnswerReadsBack) {
    tools::GameOutcome o;
    o.result = tools::GameResult::draw;
    o.plies = 57;
    o.reason = "threefold\nrepetition";
    o.pdn = "[Event \"x\"]\n\n1. 11-15 *\n\n";
    tools::GameOutcome back;
    ASSERT_TRUE(tools::parse_outcome(tools::outcome_text(o), back));
    EXPECT_EQ(back.result, o.result);
    EXPECT_EQ(back.plies, 57);
    EXPECT_EQ(back.reason, "threefold repetition");
    EXPECT_EQ(back.pdn, o.pdn);
    EXPECT_FALSE(tools::parse_outcome("result d\nplies 3\n", back));
}

}  // namespace
