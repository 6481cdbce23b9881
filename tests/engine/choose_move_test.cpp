// The move chooser without a screen: the whole multi-jump and its figures,
// nothing drawn and no key read unless the caller asks, and the search's
// report through its hooks.
#include "engine_fixture.h"
#include "platform/platform.h"
#include "play/reset_all_state.h"
#include "play/virtual_pc.h"

namespace {

// The keyboard poll as the game's (console::read_key): 0 none, -1 before an
// extended key's scan code. On virtual time the polls are what lets the
// clock of a timed search run.
int16_t platform_key() {
    uint8_t ch = 0;
    if (!platform::console_input(ch)) return 0;
    return ch == 0 ? int16_t{-1} : static_cast<int16_t>(ch);
}

class ChooseMoveTest : public test_pc::PcTest {
   protected:
    void SetUp() override {
        PcTest::SetUp();
        engine_test::reset_engine();  // no hooks, the keyboard watched
        engine::search_hooks.read_key = platform_key;
        platform::set_video_mode(3);
    }
    void TearDown() override {
        play::reset_all_state();
        engine::fill_eval_noise();
        PcTest::TearDown();
    }
    static void load(const char* fen) {
        ASSERT_EQ(engine::load_position(fen), notation::FenError::none);
    }
    static int number(rules::Square cell) { return rules::board.square_number[cell]; }
    static bool screen_blank() {
        for (int r = 1; r <= 25; ++r) {
            if (row_text(r).find_first_not_of(std::string(" \0", 2)) != std::string::npos)
                return false;
        }
        return true;
    }
    static engine::ChosenMove choose(const engine::MoveLimit& limit) {
        engine::ChosenMove m;
        run([&] {
            m = engine::choose_move(limit);
            return 0;
        });
        return m;
    }
};

TEST_F(ChooseMoveTest, TheWholeMultiJumpAndItsFiguresWithNothingDrawn) {
    load("B:W14,22,32:B10,1");
    engine::params.noise_level = 0;
    engine::params.varied_play = 0;
    engine::fill_eval_noise();
    const engine::ChosenMove m = choose(engine::MoveLimit{40});
    ASSERT_EQ(m.outcome, engine::MoveOutcome::played);
    ASSERT_EQ(m.hops, 2);
    EXPECT_EQ(number(m.path[0]), 10);
    EXPECT_EQ(number(m.path[1]), 17);
    EXPECT_EQ(number(m.path[2]), 26);
    EXPECT_EQ(rules::game.record_count, 2);  // both hops are on the board
    EXPECT_EQ(m.iq_level, 40);
    EXPECT_FALSE(m.book);
    // A forced first hop is not searched: its line is the hop itself.
    ASSERT_EQ(m.line_length, 1);
    EXPECT_EQ(m.line[0], static_cast<uint16_t>(m.path[0] | m.path[1] << 8));
    EXPECT_TRUE(screen_blank());
}

TEST_F(ChooseMoveTest, ASearchedMoveGivesItsLineScoreAndNodes) {
    load("B:W21-32:B1-12");
    const engine::ChosenMove m = choose(engine::MoveLimit{60});
    ASSERT_EQ(m.outcome, engine::MoveOutcome::played);
    EXPECT_EQ(m.hops, 1);
    EXPECT_EQ(m.nodes, engine::eval_state.node_count);
    EXPECT_GT(m.nodes, 0u);
    EXPECT_EQ(m.max_ply, engine::eval_state.max_ply_reached);
    EXPECT_EQ(m.score, engine::search_state.frames[1].best_score);
    ASSERT_GE(m.line_length, 2);
    EXPECT_EQ(m.line[0], static_cast<uint16_t>(m.path[0] | m.path[1] << 8));
    EXPECT_TRUE(screen_blank());
    // No move: nothing is played.
    load("B:W5:B32");
    const engine::ChosenMove none = choose(engine::MoveLimit{40});
    EXPECT_EQ(none.outcome, engine::MoveOutcome::game_over);
    EXPECT_EQ(none.hops, 0);
}

// Virtual time that also passes with each clock read, so a search that
// polls no keyboard still comes to its time limit.
struct ClockedBackend : test_pc::VirtualBackend {
    int64_t now_us() override {
        time_us += 100;
        guard();
        return time_us;
    }
};

// A timed search reads the keyboard through its hook as the game does (ESC
// abandons), or, with watch_keys 0 or no hook, reads none and leaves the key
// where it was.
TEST_F(ChooseMoveTest, TheKeyboardIsReadOnlyWhenWatched) {
    engine::params.time_per_move = 1;
    struct Case {
        int16_t watch;
        int16_t (*read_key)();
    };
    const Case cases[] = {{1, platform_key}, {0, platform_key}, {1, nullptr}};
    for (const Case& c : cases) {
        const bool reads = c.watch && c.read_key;
        ClockedBackend clocked;
        platform::attach_backend(&clocked);
        load("B:W21-32:B1-12");
        engine::search_hooks.watch_keys = c.watch;
        engine::search_hooks.read_key = c.read_key;
        keys("\x1b");
        const engine::ChosenMove m = choose(engine::MoveLimit{});
        EXPECT_EQ(m.outcome, reads ? engine::MoveOutcome::abandoned : engine::MoveOutcome::played)
            << c.watch;
        EXPECT_EQ(m.hops, reads ? 0 : 1) << c.watch;
        EXPECT_EQ(platform::key_waiting(), !reads) << c.watch;
        // Without the keyboard the time limit still holds: a 1 s budget, 2.5 s at most.
        EXPECT_LE(test_pc::ticks_of(clocked.time_us), 46.0) << c.watch;
        if (!reads) {
            EXPECT_GT(m.ticks, 0);
        }
        uint8_t ch;
        while (platform::console_input(ch)) {
        }
        platform::attach_backend(&backend);
    }
}

// The progress report goes to the hooks: one call per iteration begun and
// one per root move reported.
int iterations = 0;
int reports = 0;
void count_iteration(int32_t) {
    ++iterations;
}
void count_report(int32_t, int16_t, int16_t, int16_t k) {
    ++reports;
    EXPECT_GE(k, 1);
}

TEST_F(ChooseMoveTest, TheProgressReportGoesThroughTheHooks) {
    load("B:W21-32:B1-12");
    engine::params.time_per_move = 1;
    engine::search_hooks.iteration_begun = count_iteration;
    engine::search_hooks.root_move_reported = count_report;
    iterations = reports = 0;
    const engine::ChosenMove m = choose(engine::MoveLimit{});
    EXPECT_EQ(m.outcome, engine::MoveOutcome::played);
    EXPECT_GE(iterations, 2);
    EXPECT_GE(reports, 2 * iterations - 1);  // the first and the last root move at least
    EXPECT_TRUE(screen_blank());
}

}  // namespace
