// The game's own moves: legality, recording, multi-jumps, crowning, undo and
// replay, and the end of the game in the three rule modes.
#include "rules/game_record.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "position.h"
#include "rules/game_counters.h"
#include "rules/make_step.h"
#include "rules/move_display.h"
#include "rules/movegen.h"

using namespace rules;
using namespace rules_test;

namespace {

Square sq(int n) {
    return board.number_square[n];
}

// Plays a step as the main loop does: the side switches unless the jump goes on.
int16_t play(int from, int to) {
    int16_t result = make_game_move(sq(from), sq(to), 0);
    if (result == 0 && step_result.continue_jump == 0) {
        board.side_to_move = other_side(board.side_to_move);
    }
    return result;
}

// The record restarts on the position on the board, as after an edit.
void restart_record() {
    snapshot_start();
    game.start_side = board.side_to_move;
    game.starts_initial = 0;
    game.record_count = 0;
}

TEST(GameMove, RecordsFromAndToCells) {
    load_initial();
    EXPECT_EQ(make_game_move(63, 54, 0), 0);  // 11-15
    EXPECT_EQ(game.record_count, 1);
    EXPECT_EQ(game.record[1], 63 * 256 + 54);
    EXPECT_EQ(board.side_to_move, BLACK);  // the caller switches
    EXPECT_EQ(board.cells[54], BLACK_MAN);
    EXPECT_EQ(board.cells[63], EMPTY);
    EXPECT_EQ(step_result.continue_jump, 0);
}

struct IllegalCase {
    const char* name;
    Position position;
    int from, to;
};

TEST(GameMove, IllegalStepsChangeNothing) {
    const Position initial{.black_men = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                           .white_men = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}};
    const IllegalCase cases[] = {
        {"not a neighbour", initial, 11, 18},
        {"the other side's piece", initial, 21, 17},
        {"a man moving backwards", {.black_men = {14}}, 14, 9},
        {"an empty square", initial, 14, 18},
        {"plain move while a capture is due", {.black_men = {9, 15}, .white_men = {19}}, 9, 14},
    };
    for (const auto& c : cases) {
        load(c.position);
        game.record_count = 0;
        RulesState before = capture_state();
        EXPECT_EQ(make_game_move(sq(c.from), sq(c.to), 0), 1) << c.name;
        EXPECT_EQ(capture_state().cells, before.cells) << c.name;
        EXPECT_EQ(board.side_to_move, before.side_to_move) << c.name;
        EXPECT_EQ(game.record_count, 0) << c.name;
    }
}

TEST(GameMove, AnyMoveOfThePieceWithNegativeTo) {
    load_initial();
    EXPECT_EQ(find_legal_move(sq(10), -1), 3);  // 9-14 9-13 10-15: 10's first move is third
    EXPECT_EQ(find_legal_move(sq(5), -1), 0);
}

TEST(GameMove, DoubleJumpIsFinishedByTheSamePiece) {
    load({.black_men = {1, 4}, .white_men = {6, 8, 15}});
    EXPECT_EQ(play(1, 10), 0);
    EXPECT_EQ(step_result.continue_jump, 1);
    EXPECT_EQ(board.side_to_move, BLACK);
    EXPECT_EQ(move_text(), "10-19");  // the root list holds the continuation
    // While the jump can go on, no other piece may capture.
    EXPECT_EQ(find_legal_move(sq(4), sq(11)), 0);
    EXPECT_EQ(moves.capture_found, 1);
    EXPECT_EQ(play(10, 19), 0);
    EXPECT_EQ(step_result.continue_jump, 0);
    EXPECT_EQ(board.side_to_move, WHITE);
    ASSERT_EQ(game.record_count, 2);
    EXPECT_EQ(game.record[1], sq(1) * 256 + sq(10));
    EXPECT_EQ(game.record[2], sq(10) * 256 + sq(19));
    EXPECT_EQ(board.cells[sq(6)], EMPTY);
    EXPECT_EQ(board.cells[sq(15)], EMPTY);
}

TEST(GameMove, CrowningByCaptureEndsTheMove) {
    load({.black_men = {22}, .white_men = {26, 27}});
    EXPECT_EQ(play(22, 31), 0);
    EXPECT_EQ(step_result.crowned_count, 1);
    EXPECT_EQ(step_result.continue_jump, 0);
    EXPECT_EQ(board.cells[sq(31)], BLACK_KING);
    EXPECT_EQ(board.side_to_move, WHITE);
}

TEST(GameMove, KingJumpingOntoTheCrownRowGoesOn) {
    load({.black_kings = {22}, .white_men = {26, 27}});
    EXPECT_EQ(play(22, 31), 0);
    EXPECT_EQ(step_result.crowned_count, 0);
    EXPECT_EQ(step_result.continue_jump, 1);
    EXPECT_EQ(play(31, 24), 0);
    EXPECT_EQ(board.side_to_move, WHITE);
}

TEST(GameMove, FullRecordStillPlays) {
    load_initial();
    game.record_count = RECORD_CAPACITY;
    game.record[RECORD_CAPACITY] = 0;
    EXPECT_EQ(play(11, 15), 0);
    EXPECT_EQ(game.record_count, RECORD_CAPACITY);
    EXPECT_EQ(game.record[RECORD_CAPACITY], 0);
    EXPECT_EQ(board.cells[sq(15)], BLACK_MAN);
}

TEST(GameMove, RecordCountFromOutsideIsBounded) {
    load({.black_men = {9, 15}, .white_men = {19}});
    game.record_count = 5000;  // as a damaged file could leave it
    EXPECT_EQ(find_legal_move(sq(15), sq(24)), 1);
    EXPECT_EQ(make_game_move(sq(15), sq(24), 0), 0);
    EXPECT_EQ(game.record_count, 5000);
    replay_record(0);  // plays no more than the record holds
    EXPECT_LE(game.record_count, RECORD_CAPACITY);
}

TEST(Undo, NothingToTakeBack) {
    load_initial();
    RulesState before = capture_state();
    undo_step();
    EXPECT_EQ(game.record_count, 0);
    EXPECT_EQ(capture_state().cells, before.cells);
}

TEST(Undo, OneStepBackToTheStart) {
    load_initial();
    std::vector<int16_t> start = capture_state().cells;
    ASSERT_EQ(play(11, 15), 0);
    ASSERT_EQ(board.side_to_move, WHITE);
    undo_step();
    EXPECT_EQ(game.record_count, 0);
    EXPECT_EQ(capture_state().cells, start);
    EXPECT_EQ(board.side_to_move, BLACK);
}

TEST(Undo, TakesBackOneHopOfAJumpFromASetUpPosition) {
    load({.black_men = {1, 4}, .white_men = {6, 8, 15}, .side = BLACK});
    restart_record();
    std::vector<int16_t> start = capture_state().cells;
    ASSERT_EQ(play(1, 10), 0);
    std::vector<int16_t> after_first = capture_state().cells;
    ASSERT_EQ(play(10, 19), 0);
    undo_step();
    EXPECT_EQ(game.record_count, 1);
    EXPECT_EQ(capture_state().cells, after_first);
    undo_step();
    EXPECT_EQ(capture_state().cells, start);
    EXPECT_EQ(board.side_to_move, BLACK);
    EXPECT_EQ(game.starts_initial, 0);
}

TEST(Replay, RebuildsTheSamePosition) {
    load_initial();
    const int steps[][2] = {{11, 15}, {22, 18}, {15, 22}, {25, 18}, {12, 16}};
    for (const auto& s : steps) ASSERT_EQ(play(s[0], s[1]), 0) << s[0] << "-" << s[1];
    RulesState before = capture_state();
    int16_t record[6];
    for (int k = 1; k <= 5; ++k) record[k] = game.record[k];
    replay_record(0);
    EXPECT_EQ(game.record_count, 5);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(game.record[k], record[k]);
    EXPECT_EQ(capture_state().cells, before.cells);
    EXPECT_EQ(board.side_to_move, WHITE);
    EXPECT_EQ(game.starts_initial, 1);
}

TEST(Replay, StopsAtAStepThatDoesNotFit) {
    load_initial();
    ASSERT_EQ(play(11, 15), 0);
    ASSERT_EQ(play(22, 18), 0);
    game.record[2] = static_cast<int16_t>(sq(23) * 256 + sq(14));  // 23-14 is no move
    replay_record(0);
    EXPECT_EQ(game.record_count, 1);
    EXPECT_EQ(board.cells[sq(15)], BLACK_MAN);
    EXPECT_EQ(board.cells[sq(22)], WHITE_MAN);
    EXPECT_EQ(board.side_to_move, WHITE);  // the side of the failed step's piece
}

TEST(Replay, AnEntryFromAnEmptyCellFailsForTheSideInTurn) {
    // The entry after the good ones names no piece: the replay stops there
    // with the side whose turn it was to move, by the record's alternation.
    struct Case {
        const char* name;
        std::vector<std::array<int, 2>> good;
        int16_t in_turn;
    };
    const Case cases[] = {
        {"the first entry", {}, BLACK},
        {"after Black's move", {{11, 15}}, WHITE},
        {"after White's move", {{11, 15}, {22, 18}}, BLACK},
        {"after a capture", {{11, 15}, {22, 18}, {15, 22}}, WHITE},
    };
    for (const Case& c : cases) {
        load_initial();
        for (const auto& s : c.good) ASSERT_EQ(play(s[0], s[1]), 0) << c.name;
        const int16_t n = static_cast<int16_t>(c.good.size());
        game.record_count = static_cast<int16_t>(n + 1);
        game.record[n + 1] = static_cast<int16_t>(0xFFFF);  // cells 255 and 255: nothing there
        replay_record(0);
        EXPECT_EQ(game.record_count, n) << c.name;
        EXPECT_EQ(board.side_to_move, c.in_turn) << c.name;
    }
    // Black's double jump 9x18x27 from a set-up position, its second hop
    // spoilt: the jump was going on, so Black is still in turn.
    load({.black_men = {9}, .white_men = {14, 23, 32}, .side = BLACK});
    restart_record();
    ASSERT_EQ(make_game_move(sq(9), sq(18), 0), 0);
    ASSERT_EQ(step_result.continue_jump, 1);
    game.record_count = 2;
    game.record[2] = static_cast<int16_t>(sq(5) * 256 + sq(9));  // 5 is empty
    replay_record(0);
    EXPECT_EQ(game.record_count, 1);
    EXPECT_EQ(board.side_to_move, BLACK);
}

// What the rules hand to the display hooks, and that a game needs none: with
// the default table an interactive replay asks nothing and plays every step.
struct DisplayLog {
    int steps = 0, boards = 0, prompts = 0, results = 0;
    Square last_from = 0, last_jumped = 0;
    int16_t last_display = 0, white_won = -1;
} display_log;

TEST(Replay, GoesThroughTheDisplayHooksAndNeedsNone) {
    const int steps[][2] = {{11, 15}, {22, 18}, {15, 22}, {25, 18}};
    load_initial();
    for (const auto& s : steps) ASSERT_EQ(play(s[0], s[1]), 0);
    move_display = MoveDisplay{};
    replay_record(1);
    EXPECT_EQ(game.record_count, 4);
    display_log = {};
    move_display.game_step = [](Square from, Square, int16_t, Square jumped, int16_t display) {
        ++display_log.steps;
        display_log.last_from = from;
        display_log.last_jumped = jumped;
        display_log.last_display = display;
    };
    move_display.replay_board = [] { ++display_log.boards; };
    move_display.replay_step_prompt = [](Square, Square) -> int16_t {
        return ++display_log.prompts < 4;  // stops at the fourth step
    };
    move_display.game_result = [](int16_t white_won) {
        ++display_log.results;
        display_log.white_won = white_won;
    };
    replay_record(1);
    EXPECT_EQ(game.record_count, 3);
    EXPECT_EQ(display_log.boards, 1);
    EXPECT_EQ(display_log.prompts, 4);
    EXPECT_EQ(display_log.steps, 3);
    EXPECT_EQ(display_log.last_from, sq(15));  // 15x22, redrawn
    EXPECT_EQ(display_log.last_jumped, sq(18));
    EXPECT_EQ(display_log.last_display, 2);
    load({.black_men = {4}, .white_men = {8, 11}});
    EXPECT_EQ(check_game_end(), 2);
    EXPECT_EQ(display_log.results, 1);
    EXPECT_EQ(display_log.white_won, 1);
    move_display = MoveDisplay{};
}

TEST(Replay, StartPositionFromOutsideIsMadeSafe) {
    load({.black_men = {9}, .white_men = {22}, .side = WHITE});
    restart_record();
    game.start_position[0] = WHITE_KING;   // a border cell
    game.start_position[150] = BLACK_MAN;  // beyond the 8x8 area
    game.start_position[sq(20)] = 7;       // no such code
    game.start_side = 3;                   // no such side
    replay_record(0);
    EXPECT_EQ(board.cells[0], OFF_BOARD);
    EXPECT_EQ(board.cells[150], OFF_BOARD);
    EXPECT_EQ(board.cells[sq(20)], EMPTY);
    EXPECT_EQ(board.cells[sq(9)], BLACK_MAN);
    EXPECT_EQ(board.side_to_move, BLACK);
}

struct EndCase {
    const char* name;
    Position position;
    int16_t expected;
};

TEST(GameEnd, Table) {
    // Black's man on 4 is blocked by 8 and 11; White's men can move.
    const Position blocked{.black_men = {4}, .white_men = {8, 11}};
    Position blocked_k = blocked;
    blocked_k.rule_mode = Kamikazi;
    const EndCase cases[] = {
        {"initial position goes on", {.black_men = {9}, .white_men = {22}}, 0},
        {"blocked Black loses", blocked, 2},
        {"blocked Black wins Kamikazi", blocked_k, 1},
        {"White without pieces loses", {.black_men = {9}, .side = WHITE}, 1},
        {"White without pieces wins Kamikazi",
         {.black_men = {9}, .side = WHITE, .rule_mode = Kamikazi},
         2},
        {"King-Race: Black's king wins at once",
         {.black_kings = {9}, .white_men = {22}, .side = WHITE, .rule_mode = KingRace},
         1},
        {"King-Race: both have kings, White wins",
         {.black_kings = {9}, .white_kings = {22}, .rule_mode = KingRace},
         2},
        {"King-Race without kings goes on",
         {.black_men = {9}, .white_men = {22}, .rule_mode = KingRace},
         0},
        {"King-Race without kings, blocked Black loses",
         {.black_men = {4}, .white_men = {8, 11}, .rule_mode = KingRace},
         2},
        {"Normal with kings goes on", {.black_kings = {9}, .white_men = {22}}, 0},
    };
    for (const auto& c : cases) {
        load(c.position);
        game_counters.auto_play = 1;
        EXPECT_EQ(check_game_end(), c.expected) << c.name;
        EXPECT_EQ(game_counters.auto_play, c.expected == 0 ? 1 : 0) << c.name;
    }
}

TEST(GameEnd, KingRaceCrowningWinsWhoeverIsToMove) {
    load({.black_men = {9}, .white_men = {5}, .side = WHITE, .rule_mode = KingRace});
    ASSERT_EQ(play(5, 1), 0);
    EXPECT_EQ(board.side_to_move, BLACK);
    EXPECT_EQ(check_game_end(), 2);
}

}  // namespace
