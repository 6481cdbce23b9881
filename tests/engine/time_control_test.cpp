// The time control figures: the move budget and its adaptive form, the
// root time check's drop rule, and the depth added per iteration.
#include "engine_fixture.h"

namespace {

using engine_test::EngineTest;

class TimeControlTest : public EngineTest {
   protected:
    void SetUp() override {
        EngineTest::SetUp();
        load("B:W21-32:B1-12");
    }
};

TEST_F(TimeControlTest, Budgets) {
    struct Case {
        int32_t time_per_move;
        int16_t moves_made;
        int32_t time_used;
        int16_t tenths, infinite;
        int32_t budget, hard_limit;
    };
    const Case cases[] = {
        {10, 0, 0, 0, 0, 182, 455},              // first move: ten seconds
        {10, 5, 40, 0, 0, 200, 500},             // 10 s saved: target 110 tenths
        {10, 5, 100, 0, 0, 127, 317},            // overrun: target raised to 70
        {10, 5, -1000, 0, 0, 364, 910},          // far ahead: at most twice
        {5, 0, 0, 1, 0, 9, 22},                  // tenths: half a second
        {0, 3, 10, 0, 0, 0, 0},                  // no time control
        {10, 0, 0, 0, 1, 999999999, 999999999},  // infinite
        {0, 0, 0, 0, 1, 999999999, 999999999},
    };
    for (const Case& c : cases) {
        engine::params.time_per_move = c.time_per_move;
        rules::game_counters.moves_made = c.moves_made;
        rules::game_counters.time_used = c.time_used;
        engine::move_settings.tenths_mode = c.tenths;
        engine::move_settings.infinite_time = c.infinite;
        engine::set_time_budget();
        EXPECT_EQ(engine::root_state.budget_ticks, c.budget)
            << c.time_per_move << " " << c.moves_made;
        EXPECT_EQ(engine::root_state.hard_limit_ticks, c.hard_limit)
            << c.time_per_move << " " << c.moves_made;
    }
}

TEST_F(TimeControlTest, AFallingScoreBuysTime) {
    engine::root_state.budget_ticks = 180;
    struct Case {
        int32_t elapsed;
        int16_t prev, best, side;
        int16_t stop;
    };
    const Case cases[] = {
        {181, 100, 100, rules::WHITE, 1},  // unchanged: stop past the budget
        {340, 300, 0, rules::WHITE, 0},    // drop 15 + 1: 34/18 of the budget
        {341, 300, 0, rules::WHITE, 1},
        {341, 0, 300, rules::WHITE, 1},         // a rising score buys nothing
        {340, -300, 0, rules::BLACK, 0},        // Black's drop is the other way
        {470, 32000, -32000, rules::WHITE, 0},  // at most 47/18
        {471, 32000, -32000, rules::WHITE, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::root_time_exceeded(c.elapsed, c.prev, c.best, c.side), c.stop)
            << c.elapsed << " " << c.prev << " " << c.best;
    }
}

TEST_F(TimeControlTest, FastIterationsGoDeeper) {
    struct Case {
        int16_t percent, increment;
    };
    const Case cases[] = {{4, 15}, {5, 13}, {19, 9}, {39, 3}, {45, 2}, {50, 0}, {74, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::iteration_increment(c.percent), c.increment) << c.percent;
}

}  // namespace

namespace {

TEST_F(TimeControlTest, IterationsEndAtThreeQuartersOrAForcedResult) {
    struct Case {
        int16_t percent, prev_score, over;
    };
    const Case cases[] = {{74, 0, 0},     {75, 0, 1},      {10, 30000, 0},
                          {10, 30001, 1}, {10, -30001, 1}, {0, -30000, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::iteration_over(c.percent, c.prev_score), c.over)
            << c.percent << " " << c.prev_score;
    }
}

TEST_F(TimeControlTest, TheRootWindowNarrowsAboveFifty) {
    struct Case {
        int16_t iq, prev, size, alpha, beta;
    };
    const Case cases[] = {
        {57, 100, 550, -450, 650},
        {50, 100, 550, -32767, 32767},
        {57, 100, 0, -32767, 32767},
        {57, 32500, 550, 31950, 32767},  // kept inside the full window
    };
    for (const Case& c : cases) {
        engine::params.iq_level = c.iq;
        engine::params.window_size = c.size;
        engine::root_state.prev_score = c.prev;
        int16_t alpha = 0, beta = 0;
        engine::root_window(alpha, beta);
        EXPECT_EQ(alpha, c.alpha) << c.iq << " " << c.prev;
        EXPECT_EQ(beta, c.beta) << c.iq << " " << c.prev;
    }
}

}  // namespace
