// The main loop in-process: cursor keys, human moves with the keypad,
// multi-jumps, refused moves, the inverted board, set-up editing with the
// record restart, undo and replay, the game end and the loop's exits.
#include <gtest/gtest.h>

#include "engine/reset_state.h"
#include "play/command_handlers.h"
#include "play/command_keys.h"
#include "play/play_fixture.h"

namespace {

using play_test::PlayTest;
using rules::BLACK;
using rules::WHITE;

class MainLoop : public PlayTest {
   protected:
    // Two players, the cursor on a black man on B7 whose forced jump over C6
    // lands on D5, where it can go on over C4 or over E4.
    void double_jump_with_two_choices() {
        empty_game();
        put(2, 7, rules::BLACK_MAN);
        put(3, 6, rules::WHITE_MAN);
        put(3, 4, rules::WHITE_MAN);
        put(5, 4, rules::WHITE_MAN);
        screen::panel_links.cursor_column = 2;
        screen::panel_links.cursor_row = 7;
        screen::panel_links.two_player = 1;
    }
};

TEST_F(MainLoop, TheNumberedListingSequenceWithTheKeypad) {
    // 11-15, 23-19, 8-11 (its only move, played at once), 22-17.
    EXPECT_EQ(play("f5  kp1 kp2 enter kp9  kp9 kp8 kp8 enter kp1  kp1 kp1 kp2 kp2 enter"
                   "  kp9 kp9 kp9 kp9 enter kp3  esc"),
              0);
    const rules::GameRecord& g = rules::game;
    ASSERT_EQ(g.record_count, 4);
    EXPECT_EQ(g.record[1], 63 * 256 + 54);  // 11-15
    EXPECT_EQ(g.record[1], step(3, 6, 4, 5));
    EXPECT_EQ(g.record[2], step(4, 3, 3, 4));  // 23-19
    EXPECT_EQ(g.record[3], step(2, 7, 3, 6));  // 8-11
    EXPECT_EQ(g.record[4], step(6, 3, 7, 4));  // 22-17
    EXPECT_EQ(rules::board.side_to_move, BLACK);
    EXPECT_EQ(cell(7, 4), rules::WHITE_MAN);
    EXPECT_EQ(cell(6, 3), rules::EMPTY);
    EXPECT_EQ(panel(21), "Move:22-17");
    EXPECT_EQ(console::keyboard.last_key, 27);
}

TEST_F(MainLoop, CursorKeysStopAtTheEdgeAndCapitalHIsUp) {
    // From D4: three steps left reach A4, a fourth is ignored; H is the Up scan code.
    EXPECT_EQ(play("4 4 4 4 H H kp7 esc"), 0);
    EXPECT_EQ(screen::panel_links.cursor_column, 1);
    EXPECT_EQ(screen::panel_links.cursor_row, 2);
}

TEST_F(MainLoop, CursorStepsFollowTheInvertedBoard) {
    struct Case {
        int16_t position;
        int16_t column_step, row_step;
    };
    // 1 2 3 4 6 7 8 9 on the normal board.
    const Case cases[] = {{0, -1, 1}, {1, 0, 1},   {2, 1, 1},  {3, -1, 0},
                          {4, 1, 0},  {5, -1, -1}, {6, 0, -1}, {7, 1, -1}};
    for (const Case& c : cases) {
        int16_t dc = 0, dr = 0;
        screen::view.board_inverted = 0;
        play::cursor_step(c.position, dc, dr);
        EXPECT_EQ(dc, c.column_step) << c.position;
        EXPECT_EQ(dr, c.row_step) << c.position;
        screen::view.board_inverted = 1;
        play::cursor_step(c.position, dc, dr);
        EXPECT_EQ(dc, -c.column_step) << c.position;
        EXPECT_EQ(dr, -c.row_step) << c.position;
    }
}

TEST_F(MainLoop, TheInvertedBoardKeepsTheKeysScreenDirections) {
    // F6, then 8 goes towards row 8 and 9 towards column 1; the man on C6
    // then goes up-left on the board with 3, which is down-right on the screen.
    EXPECT_EQ(play("f5 f6 kp8 kp9 enter kp3 esc"), 0);
    ASSERT_EQ(rules::game.record_count, 1);
    EXPECT_EQ(rules::game.record[1], step(3, 6, 2, 5));
    EXPECT_EQ(panel(12), "Invert On");
}

TEST_F(MainLoop, ADoubleJumpWithTwoContinuationChoices) {
    double_jump_with_two_choices();
    // The first hop is forced and played at once; 9 then takes the right-hand piece.
    EXPECT_EQ(resume("enter kp9 esc"), 0);
    ASSERT_EQ(rules::game.record_count, 2);
    EXPECT_EQ(rules::game.record[1], step(2, 7, 4, 5));
    EXPECT_EQ(rules::game.record[2], step(4, 5, 6, 3));
    EXPECT_EQ(cell(6, 3), rules::BLACK_MAN);
    EXPECT_EQ(cell(5, 4), rules::EMPTY);
    EXPECT_EQ(cell(3, 4), rules::WHITE_MAN);
    EXPECT_EQ(rules::board.side_to_move, WHITE);
    // The cursor followed the piece to the square where the choice was made.
    EXPECT_EQ(screen::panel_links.cursor_column, 4);
    EXPECT_EQ(screen::panel_links.cursor_row, 5);
}

TEST_F(MainLoop, AMultiJumpLeftWithEscContinuesOnTheNextEnter) {
    double_jump_with_two_choices();
    EXPECT_EQ(resume("enter esc esc"), 0);
    EXPECT_EQ(rules::game.record_count, 1);
    EXPECT_EQ(rules::board.side_to_move, BLACK);
    EXPECT_EQ(cell(4, 5), rules::BLACK_MAN);
    // The cursor sits on the landing square; Enter there and 7 finish the move.
    EXPECT_EQ(resume("enter kp7 esc"), 0);
    ASSERT_EQ(rules::game.record_count, 2);
    EXPECT_EQ(rules::game.record[2], step(4, 5, 2, 3));
    EXPECT_EQ(rules::board.side_to_move, WHITE);
}

TEST_F(MainLoop, RefusedMovesSayWhy) {
    // D4 is a light square: nothing to move.
    EXPECT_EQ(play("f5 enter esc"), 0);
    EXPECT_EQ(panel(21), "BAD MOVE!");
    EXPECT_EQ(rules::game.record_count, 0);

    empty_game();
    put(3, 6, rules::BLACK_MAN);
    put(4, 5, rules::WHITE_MAN);
    put(7, 6, rules::BLACK_MAN);
    screen::panel_links.cursor_column = 7;
    screen::panel_links.cursor_row = 6;
    EXPECT_EQ(resume("enter esc"), 0);
    EXPECT_EQ(panel(21), "YOU MUST JUMP!");
    // Straight down is a direction, but never a move: only "Move:" and the attempt.
    screen::panel_links.cursor_column = 3;
    EXPECT_EQ(resume("enter esc"), 0);  // the only capture is played at once
    EXPECT_EQ(rules::game.record_count, 1);
}

TEST_F(MainLoop, ADirectionThatIsNoMoveShowsTheAttempt) {
    // The man on C6 has two moves; 2 (straight down, a light square) matches neither.
    EXPECT_EQ(play("f5 kp1 kp2 enter kp2 esc"), 0);
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(rules::board.side_to_move, BLACK);
    EXPECT_EQ(panel(21), "Move:11-0");
}

TEST_F(MainLoop, SetUpKeysEditTheCursorSquareAndRestartTheRecord) {
    EXPECT_EQ(play("f5 kp1 kp2 enter kp9 esc"), 0);  // 11-15
    ASSERT_EQ(rules::game.record_count, 1);
    struct Case {
        const char* key;
        int16_t code;
    };
    const Case cases[] = {{"w", rules::WHITE_MAN},   {"b", rules::BLACK_MAN},
                          {"W", rules::WHITE_KING},  {"B", rules::BLACK_KING},
                          {"f8", rules::BLACK_KING}, {"e", rules::EMPTY},
                          {"k", rules::OFF_BOARD}};
    for (const Case& c : cases) {
        rules::game.record_count = 1;
        rules::game.starts_initial = 1;
        EXPECT_EQ(resume(std::string(c.key) + " esc"), 0) << c.key;
        EXPECT_EQ(cell(3, 6), c.code) << c.key;
        EXPECT_EQ(rules::game.record_count, 0) << c.key;
        EXPECT_EQ(rules::game.starts_initial, 0) << c.key;
        EXPECT_EQ(rules::game.start_position[rules::cell_of(3, 6)], c.code) << c.key;
    }
    // A killed square stays killed, but the record still restarts.
    rules::game.record_count = 1;
    EXPECT_EQ(resume("w esc"), 0);
    EXPECT_EQ(cell(3, 6), rules::OFF_BOARD);
    EXPECT_EQ(rules::game.record_count, 0);
}

TEST_F(MainLoop, ExchangeSidesRestartsTheRecordOnTheNewSide) {
    EXPECT_EQ(play("f5 kp1 kp2 enter kp9 x esc"), 0);
    EXPECT_EQ(rules::board.side_to_move, BLACK);  // White was to move; x gave it back
    EXPECT_EQ(rules::game.start_side, BLACK);
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(cell(4, 5), rules::BLACK_MAN);
}

TEST_F(MainLoop, ClearBoardThenPlaceAndPlay) {
    // &: an empty board; two men placed; then Black's move is recorded from there.
    EXPECT_EQ(play("f5 & kp1 kp2 b kp9 kp9 w kp1 kp1 enter kp9 esc"), 0);
    EXPECT_EQ(rules::game.starts_initial, 0);
    EXPECT_EQ(rules::game.start_position[rules::cell_of(3, 6)], rules::BLACK_MAN);
    EXPECT_EQ(rules::game.start_position[rules::cell_of(5, 4)], rules::WHITE_MAN);
    ASSERT_EQ(rules::game.record_count, 1);
    EXPECT_EQ(rules::game.record[1], step(3, 6, 4, 5));
    // White to move with its man facing Black's: the game goes on.
    EXPECT_EQ(rules::board.side_to_move, WHITE);
}

TEST_F(MainLoop, EscInTheCommentEditorKeepsTheComment) {
    // Typed and kept with Enter; a later edit abandoned with ESC loses nothing;
    // Enter after more typing keeps the longer text.
    EXPECT_EQ(play("c o l d enter esc"), 0);
    EXPECT_STREQ(rules::game.game_comment, "old");
    EXPECT_EQ(resume("c x y esc esc"), 0);
    EXPECT_STREQ(rules::game.game_comment, "old");
    EXPECT_EQ(resume("c backspace backspace backspace n e w enter esc"), 0);
    EXPECT_STREQ(rules::game.game_comment, "new");
}

TEST_F(MainLoop, UndoAndReplay) {
    EXPECT_EQ(play("f5 kp1 kp2 enter kp9  kp9 kp8 kp8 enter kp1  kp1 kp1 kp2 kp2 enter  u esc"), 0);
    EXPECT_EQ(rules::game.record_count, 2);
    EXPECT_EQ(rules::board.side_to_move, BLACK);  // 8-11 taken back
    EXPECT_EQ(cell(2, 7), rules::BLACK_MAN);
    EXPECT_EQ(cell(3, 6), rules::EMPTY);
    // An interactive replay stopped with ESC at the second prompt keeps one step.
    EXPECT_EQ(resume("r space esc esc"), 0);
    EXPECT_EQ(rules::game.record_count, 1);
    EXPECT_EQ(rules::board.side_to_move, WHITE);
    EXPECT_EQ(cell(4, 5), rules::BLACK_MAN);
    EXPECT_EQ(cell(4, 3), rules::WHITE_MAN);
}

TEST_F(MainLoop, TheWinnerIsShownInEveryRuleMode) {
    struct Case {
        int16_t rule_mode;
        int16_t piece;  // one piece on the board besides a white man on B2
        int16_t side_to_move;
        const char* result;
    };
    const Case cases[] = {
        {rules::Normal, rules::EMPTY, BLACK, "White Wins!"},    // Black cannot move
        {rules::Kamikazi, rules::EMPTY, BLACK, "Black Wins!"},  // ... and so wins
        {rules::Normal, rules::BLACK_MAN, WHITE, ""},           // the game goes on
        {rules::KingRace, rules::BLACK_KING, WHITE, "Black Wins!"},
        {rules::KingRace, rules::WHITE_KING, BLACK, "White Wins!"},
    };
    for (const Case& c : cases) {
        rules::variant.rule_mode = c.rule_mode;
        empty_game();
        put(2, 7, rules::WHITE_MAN);
        if (c.piece != rules::EMPTY) put(5, 4, c.piece);
        rules::board.side_to_move = c.side_to_move;
        EXPECT_EQ(resume("esc"), 0);
        EXPECT_EQ(panel(12), c.result) << c.rule_mode << " " << c.piece;
        EXPECT_EQ(panel(13), *c.result ? "Hit ESC.." : "") << c.rule_mode;
    }
}

TEST_F(MainLoop, TheResultGoesOnceTheGameIsBackInPlay) {
    // &: Black has no piece, White has won; a black man placed on C6 can move.
    EXPECT_EQ(play("f5 & esc"), 0);
    EXPECT_EQ(panel(12), "White Wins!");
    EXPECT_EQ(resume("kp1 kp2 b esc"), 0);
    EXPECT_EQ(panel(12), "");
    EXPECT_EQ(panel(13), "");
    // B7 takes the last white man on C6; the undo gives the game back.
    EXPECT_EQ(play("f5 & kp1 kp1 kp2 b kp9 w kp1 enter esc"), 0);
    EXPECT_EQ(panel(12), "Black Wins!");
    EXPECT_EQ(resume("u esc"), 0);
    EXPECT_EQ(panel(12), "");
    EXPECT_EQ(panel(13), "");
    // Against the computer: beaten, it hands the move back to Black, who
    // could still move; the board is as it was, so the result stays.
    EXPECT_EQ(play("& kp1 kp1 kp2 b kp9 w kp1 enter esc"), 0);
    EXPECT_EQ(rules::board.side_to_move, BLACK);
    EXPECT_EQ(panel(12), "Black Wins!");
    EXPECT_EQ(panel(13), "Hit ESC..");
}

TEST_F(MainLoop, EnterDoesNotPlayOnceTheGameIsOver) {
    // King-Race: Black's king has won, though White could still move.
    rules::variant.rule_mode = rules::KingRace;
    empty_game();
    put(2, 7, rules::WHITE_MAN);
    put(5, 4, rules::BLACK_KING);
    rules::board.side_to_move = WHITE;
    screen::panel_links.cursor_column = 2;
    screen::panel_links.cursor_row = 7;
    EXPECT_EQ(resume("enter kp1 esc"), 0);
    EXPECT_EQ(panel(12), "Black Wins!");
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(cell(2, 7), rules::WHITE_MAN);
}

TEST_F(MainLoop, TheLoopIsLeftWithEscOrCtrlC) {
    EXPECT_EQ(play("esc"), 0);
    EXPECT_EQ(console::keyboard.last_key, 27);
    EXPECT_EQ(play("kp8 ctrl-c"), 0);
    EXPECT_EQ(console::keyboard.last_key, 3);
}

TEST_F(MainLoop, WithTheCursorHiddenEnterDoesNothing) {
    EXPECT_EQ(play("f5 f9 kp1 kp2 enter kp9 esc"), 0);
    EXPECT_EQ(screen::view.cursor_on, 0);
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(panel(12), "Cursor Off");
}

TEST_F(MainLoop, SettingKeys) {
    EXPECT_EQ(play("f7 f4 i + + - ctrl-d esc"), 0);
    EXPECT_EQ(screen::sound.sound_on, 0);
    EXPECT_EQ(engine::params.iq_level, 30);
    EXPECT_EQ(engine::params.time_per_move, 11);  // 10 + 1 + 1 - 1
    EXPECT_EQ(engine::params.book_on, 0);
    EXPECT_EQ(panel(12), "Book Off");
}

TEST_F(MainLoop, ImmediateKeysActInsideTheWait) {
    struct Case {
        const char* keys;
        const char* notice;  // row 12 afterwards
    };
    const Case cases[] = {{"ctrl-e", "Infinite On"},   {"ctrl-e ctrl-e", "Infinite Off"},
                          {"ctrl-g", "Tenths On"},     {"ctrl-d", "Book Off"},
                          {"ctrl-x", "Problem solve"}, {"ctrl-x ctrl-x", "Standard play"},
                          {"f7", "Sound Off"},         {"f6 f6", "Invert Off"}};
    for (const Case& c : cases) {
        engine::reset_state();
        screen::sound.sound_on = 1;
        EXPECT_EQ(play(std::string(c.keys) + " esc"), 0) << c.keys;
        EXPECT_EQ(panel(12), c.notice) << c.keys;
    }
    // The infinite flag shows on the time row at once.
    EXPECT_EQ(play("ctrl-e esc"), 0);
    EXPECT_EQ(panel(16), "Infinite!");
    EXPECT_EQ(play("ctrl-y esc"), 0);
    EXPECT_EQ(row_text(screen::video.text_rows - 1).substr(0, 51),
              "White=12, Black=12 pieces. Book=sbook.txt, size = 0");
}

TEST_F(MainLoop, TheIqLevelStepsByFive) {
    struct Case {
        int16_t from, to;
    };
    const Case cases[] = {{0, 5}, {17, 20}, {20, 25}, {90, 95}, {95, 0}};
    for (const Case& c : cases) {
        engine::params.iq_level = c.from;
        int16_t key = 'i';
        play::next_iq_level(key);
        EXPECT_EQ(engine::params.iq_level, c.to) << c.from;
    }
}

TEST_F(MainLoop, TheTimePerMoveStepsGrowWithTheTime) {
    struct Case {
        int32_t from;
        bool up;
        int32_t to;
    };
    const Case cases[] = {{19, true, 20},    {20, true, 22},     {40, true, 45},
                          {100, true, 110},  {1000, true, 1050}, {9999, true, 10049},
                          {999600, true, 0}, {30, false, 20},    {200, false, 100},
                          {29, false, 28},   {1, false, 0},      {0, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(play::next_time_per_move(c.from, c.up), c.to) << c.from << (c.up ? " +" : " -");
    }
    // Reaching no time at all sets the fixed depth.
    engine::params.time_per_move = 1;
    engine::params.iq_level = 55;
    int16_t key = '-';
    play::change_time_per_move(key);
    EXPECT_EQ(engine::params.time_per_move, 0);
    EXPECT_EQ(engine::params.iq_level, 20);
}

TEST_F(MainLoop, AnyKeyEndsTheSquareNumbersAndIsTakenWhole) {
    // Whatever ends the numbers is used up: F1 must not go on to Show Moves,
    // a keypad key must not move the cursor, "x" must not exchange sides.
    for (const char* key : {"f1", "kp8", "x", "space"}) {
        EXPECT_EQ(play(std::string(". ") + key + " esc"), 0) << key;
        EXPECT_EQ(panel(12), "") << key;  // "Try THESE!" while Show Moves waits
        EXPECT_EQ(screen::panel_links.cursor_row, 4) << key;
        EXPECT_EQ(rules::board.side_to_move, BLACK) << key;
    }
}

TEST_F(MainLoop, AKeyDroppedAfterAnAbandonedComputerMoveIsDroppedWhole) {
    // ESC abandons the computer's move; the next key is read and dropped,
    // F1 as a whole, so Show Moves does not follow.
    EXPECT_EQ(play("g esc f1 esc"), 0);
    EXPECT_EQ(panel(12), "");  // "Try THESE!" while Show Moves waits
    EXPECT_EQ(rules::game.record_count, 0);
    EXPECT_EQ(rules::board.side_to_move, BLACK);
}

TEST_F(MainLoop, ShowMovesMarksThePiecesThatMayMove) {
    EXPECT_EQ(play("f1 space esc"), 0);
    EXPECT_EQ(panel(12), "");
    EXPECT_EQ(panel(13), "");
    // The prompt was there while it waited.
    EXPECT_EQ(play("f1 esc space esc"), 0);
}

}  // namespace
