// The parameter test on the emulated PC: its questions, the first game of
// a match, Z in the main loop, each side playing with its own value, and
// the tally at a game's end.
#include <string>

#include "console/trace_listing.h"
#include "engine/engine.h"
#include "engine/eval_noise.h"
#include "engine/standalone.h"
#include "play/param_test.h"
#include "play/play_fixture.h"
#include "play/reset_all_state.h"

namespace {

class ParamMatch : public play_test::PlayTest {
   protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::prepare_standalone(1200 * 1000);
        console::trace_options.wait_for_space = 0;
        console::trace_options.echo_stderr = 0;
        // A tenth of a second a move keeps a match short on virtual time.
        engine::move_settings.tenths_mode = 1;
        engine::params.time_per_move = 1;
    }
    void TearDown() override {
        play::reset_all_state();
        engine::fill_eval_noise();
        PlayTest::TearDown();
    }
    // The questions with these keys typed ahead; the answer of the call.
    int16_t ask(const std::string& typed) {
        int16_t started = -1;
        keys(typed);
        run([&] {
            started = play::start_parameter_test();
            return 0;
        });
        return started;
    }
    static int men_of(int16_t side) {
        int n = 0;
        for (int16_t cell : rules::board.cells) n += cell > 0 && (cell & side) != 0;
        return n;
    }
    // One pass of the main loop on the game in play.
    int pass() {
        return run([] {
            play::run_pass();
            return 0;
        });
    }
};

TEST_F(ParamMatch, TheQuestionsStartAMatchFromAFreshTally) {
    play::MatchState& t = play::match_state;
    t.white_wins = t.draws = t.black_wins = 5;
    EXPECT_EQ(ask("m1220\r400\r"), 1);
    EXPECT_EQ(t.test_letter, 'M');
    EXPECT_EQ(t.white_value, 1220);
    EXPECT_EQ(t.black_value, 400);
    EXPECT_EQ(t.param_test, 1);
    EXPECT_EQ(t.white_wins + t.draws + t.black_wins, 0);
    EXPECT_EQ(engine::params.book_on, 0);
    EXPECT_EQ(rules::game_counters.auto_play, 1);
    EXPECT_EQ(row_text(1).substr(0, 21), "W.Win0 Drawn0 B.win0 ");
    // The first game: one man of each side gone, and the side that will
    // move first is the one the record starts with.
    EXPECT_EQ(men_of(rules::BLACK), 11);
    EXPECT_EQ(men_of(rules::WHITE), 11);
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(rules::game.starts_initial, 0);
    EXPECT_EQ(rules::board.side_to_move, rules::game.start_side);
}

TEST_F(ParamMatch, EscAtAnyQuestionStartsNothing) {
    for (const char* typed : {"\x1b", "m\x1b", "m5\r\x1b", "m12\x1b"}) {
        play::MatchState& t = play::match_state;
        t = play::MatchState{};
        t.param_test = 1;  // a match that was running
        t.test_letter = 'K';
        t.white_wins = 3;
        engine::params.book_on = 1;
        rules::game_counters.auto_play = 0;
        EXPECT_EQ(ask(typed), 0) << typed;
        EXPECT_EQ(t.test_letter, 0) << typed;
        EXPECT_EQ(t.param_test, 0) << typed;
        EXPECT_EQ(t.white_wins, 3) << typed;
        EXPECT_EQ(engine::params.book_on, 1) << typed;
        EXPECT_EQ(rules::game_counters.auto_play, 0) << typed;
        EXPECT_FALSE(platform::key_waiting()) << typed;
    }
}

TEST_F(ParamMatch, TheLetterAndTheValuesAsTyped) {
    struct Case {
        const char* typed;
        int16_t letter, white, black;
    };
    const Case cases[] = {
        {"5;\rm1\r2\r", 'M', 1, 2},    // digits and other keys ignored
        {"Mx\r-0\r", 'M', 0, 0},       // no digits: 0
        {"i-5\r9999\r", 'I', 0, 300},  // bounded as the editor bounds them
        {"t-1\r7\r", 'T', 0, 7},         {"a16\r14\r", 'A', 15, 14},
        {"e-5\r9999\r", 'E', -5, 9999},  // no parameter: kept as given
        {"r12345\r77\r", 'R', 1234, 77},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ask(c.typed), 1) << c.typed;
        const play::MatchState& t = play::match_state;
        EXPECT_EQ(t.test_letter, c.letter) << c.typed;
        EXPECT_EQ(t.white_value, c.white) << c.typed;
        EXPECT_EQ(t.black_value, c.black) << c.typed;
    }
}

TEST_F(ParamMatch, ZInTheMainLoopPlaysEachSideWithItsOwnValue) {
    run([] {
        play::start_game();
        return 0;
    });
    press("Z m 1 2 2 0 enter 4 0 0 enter");
    // The first pass asks, shows the setting and makes the first move.
    ASSERT_EQ(pass(), 0);
    EXPECT_EQ(row_text(1).substr(22, 30), "Param./M White=1220, Black=400");
    ASSERT_EQ(rules::game.record_count, 1);
    const int16_t to = rules::game.record[1] & 255;
    EXPECT_NE(rules::board.cells[to] & rules::game.start_side, 0)
        << "the record's first side made the first move";
    EXPECT_EQ(rules::board.side_to_move, rules::other_side(rules::game.start_side));
    EXPECT_EQ(engine::params.man_value, rules::game.start_side == rules::BLACK ? 400 : 1220);
    // Auto-play goes on, each move with the mover's value and counters.
    for (int moves = 2; moves <= 8; ++moves) {
        const int16_t side = rules::board.side_to_move;
        ASSERT_EQ(pass(), 0);
        ASSERT_EQ(rules::game_counters.auto_play, 1);
        EXPECT_EQ(rules::board.side_to_move, rules::other_side(side));
        EXPECT_EQ(engine::params.man_value, side == rules::BLACK ? 400 : 1220) << moves;
        EXPECT_EQ(rules::game_counters.moves_made, (moves + 1) / 2) << moves;
        EXPECT_EQ(play::match_state.other_moves_made, moves / 2) << moves;
    }
    EXPECT_EQ(engine::params.book_on, 0);
}

TEST_F(ParamMatch, ZRefusedLeavesTheBoardAndPanel) {
    EXPECT_EQ(play("Z esc esc"), 0);
    EXPECT_EQ(panel(18), "BLACK move.");
    EXPECT_EQ(row_text(1).find("Param./"), std::string::npos);
    EXPECT_EQ(play::match_state.param_test, 0);
    EXPECT_EQ(rules::game.record_count, 0);
}

TEST_F(ParamMatch, AGameEndIsTalliedAndTheNextGameBegins) {
    ASSERT_EQ(ask("m1220\r400\r"), 1);
    // The side to move loses all its men: the other side has won.
    const int16_t loser = rules::board.side_to_move;
    for (int16_t& cell : rules::board.cells) {
        if (cell > 0 && (cell & loser) != 0) cell = rules::EMPTY;
    }
    run([] {
        play::computer_move();
        return 0;
    });
    const play::MatchState& t = play::match_state;
    EXPECT_EQ(t.white_wins, loser == rules::BLACK ? 1 : 0);
    EXPECT_EQ(t.black_wins, loser == rules::WHITE ? 1 : 0);
    EXPECT_EQ(row_text(1).substr(0, 20),
              loser == rules::BLACK ? "W.Win1 Drawn0 B.win0" : "W.Win0 Drawn0 B.win1");
    EXPECT_EQ(men_of(rules::BLACK), 11);
    EXPECT_EQ(men_of(rules::WHITE), 11);
    EXPECT_EQ(rules::game_counters.auto_play, 1);
}

TEST_F(ParamMatch, ALongEvenGameIsAdjudicatedADraw) {
    ASSERT_EQ(ask("m1220\r1220\r"), 1);
    rules::game.record_count = 151;
    run([] {
        play::computer_move();
        return 0;
    });
    const play::MatchState& t = play::match_state;
    EXPECT_EQ(t.draws, 1);
    EXPECT_EQ(t.white_wins + t.black_wins, 0);
    EXPECT_EQ(row_text(1).substr(0, 20), "W.Win0 Drawn1 B.win0");
    EXPECT_EQ(rules::game.record_count, 1) << "the first move of the next game";
    // That move was made by the side the new record starts with, so a replay
    // or a listing of the record gives the game as it was played.
    const int16_t to = static_cast<int16_t>(rules::game.record[1] & 0xFF);
    EXPECT_NE(rules::board.cells[to] & rules::game.start_side, 0);
    EXPECT_EQ(rules::board.side_to_move, rules::game.start_side);
}

}  // namespace
