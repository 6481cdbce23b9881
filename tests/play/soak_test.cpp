// A short soak: complete computer-against-computer games on every board
// size and rule mode at a tiny time per move, on virtual time. Any internal
// fault ("Scan:", "Ply overflow!", "BUG!") ends the program and fails here.
#include "console/trace_listing.h"
#include "engine/engine_fixture.h"
#include "engine/reset_state.h"
#include "play/computer_move.h"
#include "play/reset_all_state.h"
#include "play/startup.h"
#include "play/virtual_pc.h"
#include "rules/game_record.h"

namespace {

constexpr int NORMAL_END = 42;

class SoakTest : public test_pc::PcTest {
   protected:
    void SetUp() override {
        PcTest::SetUp();
        engine_test::reset_engine();
        play::install_hooks();             // as start-up does
        engine::params.time_per_move = 1;  // a tenth of a second
        engine::move_settings.tenths_mode = 1;
        console::trace_options.wait_for_space = 0;
        console::trace_options.echo_stderr = 1;
        screen::sound.sound_on = 0;  // no flash and tone per step
    }
    void TearDown() override {
        play::reset_all_state();
        PcTest::TearDown();
    }
};

// Plays one game of at most max_moves computer moves; returns the moves made.
int play_game(int max_moves) {
    rules::setup_board(1);
    for (int n = 0; n < max_moves; ++n) {
        if (rules::check_game_end() != 0) return n;
        const int16_t before = rules::game.record_count;
        play::computer_move();
        if (rules::game.record_count == before) return n;  // the game ended in the move
        rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
    }
    return max_moves;
}

TEST_F(SoakTest, GamesOnEveryBoardAndRuleMode) {
    struct Case {
        int16_t width, height, rule_mode;
    };
    const Case cases[] = {{8, 8, rules::Normal},   {8, 8, rules::Kamikazi}, {8, 8, rules::KingRace},
                          {10, 10, rules::Normal}, {4, 4, rules::Normal},   {5, 9, rules::Kamikazi},
                          {9, 4, rules::KingRace}, {6, 10, rules::Normal},  {7, 7, rules::Normal}};
    for (const Case& c : cases) {
        rules::variant.width = c.width;
        rules::variant.height = c.height;
        rules::variant.corner_parity = static_cast<int16_t>(c.width % 2);
        rules::variant.men_per_side = rules::default_men(c.width, c.height);
        if (rules::variant.men_per_side < 1) rules::variant.men_per_side = 1;
        rules::variant.rule_mode = c.rule_mode;
        int moves = 0;
        backend.time_us = 0;
        const int status = run([&] {
            moves = play_game(80);
            return NORMAL_END;
        });
        EXPECT_EQ(status, NORMAL_END) << c.width << "x" << c.height << " mode " << c.rule_mode;
        EXPECT_GT(moves, 0) << c.width << "x" << c.height;
    }
}

}  // namespace
