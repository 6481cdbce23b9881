// The computer move on the emulated PC: budgets kept on virtual time, the
// same move on every run, ESC and CTRL-F while thinking, multi-jumps, the
// end of the game, the report rows and the analysis line.
#include "play/computer_move.h"

#include "console/trace_listing.h"
#include "engine/engine_fixture.h"
#include "engine/reset_state.h"
#include "play/reset_all_state.h"
#include "play/startup.h"
#include "play/virtual_pc.h"
#include "rules/game_record.h"
#include "rules/reset_state.h"

namespace {

class ComputerMoveTest : public test_pc::PcTest {
   protected:
    void SetUp() override {
        PcTest::SetUp();
        engine_test::reset_engine();
        play::install_hooks();  // as start-up does
        engine::params.time_per_move = 1;
        console::trace_options.wait_for_space = 0;
        console::trace_options.echo_stderr = 0;
        engine::seed_random(3);
    }
    void TearDown() override {
        play::reset_all_state();
        PcTest::TearDown();
    }
    static void load(const char* fen) {
        ASSERT_EQ(engine::load_position(fen), notation::FenError::none);
    }
    static int16_t last_record() { return rules::game.record[rules::game.record_count]; }
    // The computer's move on the emulated PC; the program's exit status, or 0.
    static int play_move() {
        return run([] {
            play::computer_move();
            return 0;
        });
    }
};

TEST_F(ComputerMoveTest, PlaysALegalMoveWithinTheHardLimit) {
    load("B:W21-32:B1-12");
    EXPECT_EQ(play_move(), 0);
    EXPECT_EQ(rules::game.record_count, 1);
    EXPECT_EQ(rules::game_counters.moves_made, 1);
    EXPECT_GT(engine::eval_state.node_count, 0u);
    // The budget is 18 ticks (one second); the tree stops by 45.
    EXPECT_LE(test_pc::ticks_of(backend.time_us), 46.0);
    EXPECT_EQ(rules::board.side_to_move, rules::BLACK);  // the main loop switches
}

TEST_F(ComputerMoveTest, TheSameMoveOnEveryRun) {
    auto play = [&] {
        engine::reset_engine_state();
        engine::seed_random(3);
        backend.time_us = 0;
        load("B:W14,20,21,22,24,25,27,28,29,31:B1,3,5,6,7,9,10,11,12,16");
        play_move();
        return std::make_pair(last_record(), engine::eval_state.node_count);
    };
    const auto first = play();
    EXPECT_EQ(play(), first);
}

TEST_F(ComputerMoveTest, EscAbandonsTheMove) {
    load("B:W21-32:B1-12");
    rules::game_counters.auto_play = 1;
    keys("\x1b");
    play_move();
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(rules::game_counters.moves_made, 0);
    EXPECT_EQ(rules::game_counters.auto_play, 0);
    // Switched here, so the main loop's switch gives Black the move again.
    EXPECT_EQ(rules::board.side_to_move, rules::WHITE);
}

TEST_F(ComputerMoveTest, CtrlFPlaysTheBestMoveSoFar) {
    load("B:W21-32:B1-12");
    engine::params.time_per_move = 100;
    keys("\x06");
    play_move();
    EXPECT_EQ(rules::game.record_count, 1);
    EXPECT_EQ(engine::search_state.abort_state, 2);
    EXPECT_LT(test_pc::ticks_of(backend.time_us), 18.0);
}

TEST_F(ComputerMoveTest, AStopAtTheFirstCheckStillPlaysALegalMove) {
    load("B:W21-32:B1-12");
    engine::root_state.prev_from = 77;  // left from some other game
    engine::params.time_per_move = -1;
    EXPECT_EQ(play_move(), 0);
    EXPECT_EQ(rules::game.record_count, 1);
}

TEST_F(ComputerMoveTest, CompletesAMultiJump) {
    // 10 must take 14 and then 22 (landing on 17, then 26).
    load("B:W14,22,32:B10,1");
    play_move();
    EXPECT_EQ(rules::game.record_count, 2);
    EXPECT_EQ(rules::game_counters.moves_made, 1);
    EXPECT_EQ(rules::board.cells[rules::board.number_square[14]], rules::EMPTY);
    EXPECT_EQ(rules::board.cells[rules::board.number_square[22]], rules::EMPTY);
}

TEST_F(ComputerMoveTest, NoMoveEndsTheGame) {
    load("B:W5:B32");
    rules::game_counters.auto_play = 1;
    play_move();
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(rules::game_counters.moves_made, 0);
    EXPECT_EQ(rules::game_counters.auto_play, 0);
}

TEST_F(ComputerMoveTest, ReportRowsAndAnalysisLine) {
    load("B:W18,29:B14,1");  // 14 must take 18: no search
    engine::move_settings.analysis_print = 1;
    play_move();
    EXPECT_NE(row_text(5).find("#Mov: 1"), std::string::npos) << row_text(5);
    EXPECT_NE(row_text(9).find("Best: 14-23"), std::string::npos) << row_text(9);
    EXPECT_NE(row_text(10).find("Eval: 0"), std::string::npos) << row_text(10);
    EXPECT_NE(printer_text().find("\x0f"
                                  "14-23  (, Eval 0)"),
              std::string::npos)
        << printer_text();
}

TEST_F(ComputerMoveTest, BestLineStateOnTheBottomRow) {
    engine::move_settings.best_line_on = 1;
    play::show_best_line_state();
    EXPECT_EQ(row_text(25).substr(0, 31), "Best-line ON. (CTRL-B disables)");
    engine::move_settings.best_line_on = 0;
    play::show_best_line_state();
    EXPECT_EQ(row_text(25).substr(0, 31), "Best-line OFF. (CTRL-B enables)");
}

TEST_F(ComputerMoveTest, BookMovesAreTakenWithoutASearchUnlessEscIsPressed) {
    engine::params.book_on = 1;
    rules::reset_state();
    rules::setup_board(1);  // the start of a game: the book knows it
    play_move();
    EXPECT_EQ(rules::game.record_count, 1);
    EXPECT_EQ(engine::eval_state.node_count, 0u);
    rules::setup_board(1);
    keys("\x1b");
    play_move();
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(rules::board.side_to_move, rules::WHITE);
}

}  // namespace
