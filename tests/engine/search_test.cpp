// The search tree on small positions with known answers: forced captures,
// terminal scores in every rule mode, the depth charges, determinism, and
// the legal move under an immediate stop.
#include "engine_fixture.h"
#include "rules/faults.h"
#include "rules/movegen_bits.h"
#include "rules/reset_state.h"

namespace {

using engine_test::EngineTest;

class SearchTest : public EngineTest {};

TEST_F(SearchTest, NoMoveLeavesAnEmptyRootList) {
    load("B:W5:B32");  // Black's man on the top row cannot move
    engine::search_fixed(20);
    EXPECT_EQ(rules::moves.move_count, 0);
    EXPECT_EQ(engine::eval_state.node_count, 0u);
}

TEST_F(SearchTest, ASingleMoveIsPlayedWithoutASearch) {
    load("B:W18,29:B14,1");  // 14 must take 18
    engine::search_fixed(100);
    EXPECT_EQ(best_move(), "14-23");
    EXPECT_EQ(best_score(), 0);
    EXPECT_EQ(engine::eval_state.node_count, 0u);
}

TEST_F(SearchTest, TerminalScoresByRuleMode) {
    quiet();
    struct Case {
        const char* fen;
        int16_t rule_mode;
        int expected;
    };
    const Case cases[] = {
        // Either king takes White's last piece: the child has no move.
        {"B:W15:BK10,K11", rules::Normal, 2 - 32000},
        {"B:W15:BK10,K11", rules::Kamikazi, 32000 - 2},
        // Either step crowns Black's man: the first king wins the race.
        {"B:W5:B27", rules::KingRace, 2 - 32000},
        // White to move, both of its moves crown.
        {"W:W6:B29", rules::KingRace, 32000 - 2},
    };
    for (const Case& c : cases) {
        load(c.fen, 8, c.rule_mode);
        engine::search_fixed(40);
        EXPECT_EQ(best_score(), c.expected) << c.fen << " mode " << c.rule_mode;
    }
}

TEST_F(SearchTest, AWonEndingIsFound) {
    quiet();
    load("B:WK30:BK5,K18");
    engine::search_fixed(120);
    EXPECT_LT(best_score(), -30000);
}

TEST_F(SearchTest, AShotGivesOneManToTakeTwo) {
    quiet();
    // Black 14-18 forces 23x14 (15 blocks 22's capture, 7 stops a second
    // hop), then 10x17x26 takes two.
    load("B:W22,23,32:B7,10,14,15");
    engine::search_fixed(30);
    EXPECT_EQ(best_move(), "14-18");
    EXPECT_LT(best_score(), -800);
}

TEST_F(SearchTest, DepthChargeOfTheStartPosition) {
    load("B:W21-32:B1-12");
    engine::search_fixed(20);
    EXPECT_EQ(engine::search_state.frames[1].depth_used, 7 / 4 + 10);
    load("B:W21-32:B1-12");
    engine::params.forward_prune = 0;
    engine::search_fixed(20);
    EXPECT_EQ(engine::search_state.frames[1].depth_used, 7 / 2 + 8);
}

TEST_F(SearchTest, TheBoardIsRestoredAfterASearch) {
    load("W:W18,21,22,23,25,26,27,28,30,31,32:B1,2,3,5,6,7,9,10,11,14,15");
    int16_t cells[rules::BOARD_CELLS];
    std::copy(std::begin(rules::board.cells), std::end(rules::board.cells), cells);
    engine::search_fixed(80);
    EXPECT_TRUE(std::equal(std::begin(cells), std::end(cells), rules::board.cells));
    EXPECT_EQ(rules::board.side_to_move, rules::WHITE);
    EXPECT_EQ(rules::moves.ply_base, 0);
}

TEST_F(SearchTest, SameNodeCountOnARepeatAndAfterANewGame) {
    const char* fen = "B:W14,20,21,22,24,25,27,28,29,31:B1,3,5,6,7,9,10,11,12,16";
    auto run = [&] {
        engine::reset_engine_state();
        engine::seed_random(7);
        load(fen);
        engine::search_fixed(90);
        return engine::eval_state.node_count;
    };
    const uint32_t first = run();
    EXPECT_GT(first, 1000u);
    EXPECT_EQ(run(), first);
    rules::reset_state();
    rules::setup_board(1);
    engine::search_fixed(70);
    EXPECT_EQ(run(), first);
}

TEST_F(SearchTest, BestLineStartsWithTheBestMove) {
    quiet();
    load("B:W22,23,32:B7,10,14,15");
    engine::search_fixed(30);
    const engine::PlyFrame& root = engine::search_state.frames[1];
    const uint16_t head = engine::search_state.best_line[1][1];
    EXPECT_EQ(head & 255, root.best_from);
    EXPECT_EQ(head >> 8, root.best_from + root.best_step);
    // With no columns kept the root still has its move.
    engine::params.best_line_length = 0;
    load("B:W22,23,32:B7,10,14,15");
    engine::search_fixed(30);
    EXPECT_EQ(best_move(), "14-18");
}

TEST_F(SearchTest, AStopBeforeAnyRootMoveStillGivesALegalMove) {
    load("B:W21-32:B1-12");
    // A result left from another position, not a move here.
    engine::root_state.prev_from = 77;
    engine::root_state.prev_step = 5;
    // A negative time makes the hard limit pass at the first check.
    engine::params.time_per_move = -1;
    engine::set_time_budget();
    engine::build_root_list();
    engine::reset_search_control();
    engine::start_search();
    EXPECT_EQ(engine::search_state.stopped, 1);
    const engine::PlyFrame& root = engine::search_state.frames[1];
    EXPECT_NE(rules::find_legal_move(root.best_from,
                                     static_cast<int16_t>(root.best_from + root.best_step)),
              0);
}

// The continuation of a multi-jump: one capture, same side as the parent,
// the material level after it: 1 / 4 + 10 - 3 - 5 - 1 = 1 unit.
TEST_F(SearchTest, DepthChargeOfAContinuedJump) {
    load("B:W14,22,32:B10,1");  // 10x14 (level), then 17x22 continues
    engine::params.iq_level = 100;
    rules::reset_move_lists();
    rules::build_piece_lists();
    rules::moves.capture_found = 0;
    rules::generate_moves();
    engine::prepare_evaluation();
    engine::SearchState& s = engine::search_state;
    rules::save_snapshot(s.frames[1].snapshot);
    rules::make_step(1, s.frames[1].undo);
    ASSERT_EQ(rules::step_result.continue_jump, 1);
    s.ply = 2;
    s.depth_used = 0;
    engine::search_node();
    EXPECT_EQ(s.frames[2].depth_used, 1);
}

// A piece list that disagrees with the board is reported by the make of the
// move it spoils, with that move's entry in the list, also at a node whose
// children all lie beyond the horizon, where the list is otherwise not
// written out.
TEST_F(SearchTest, AListThatDisagreesIsReportedWhereItsMoveIsMade) {
    load("B:W21-32:B1-12");
    engine::params.iq_level = 5;  // the node's 7 moves charge 11 units: all beyond
    rules::reset_move_lists();
    rules::build_piece_lists();
    rules::build_occupancy();
    rules::moves.capture_found = 0;
    rules::generate_moves();
    const int16_t from = rules::moves.move_from[1];
    const int16_t step = rules::moves.move_step[1];
    rules::pieces.black_squares[rules::moves.move_piece[1]] = rules::board.number_square[1];
    for (int e = 1; e <= rules::moves.move_count; ++e) rules::moves.move_from[e] = 0;
    engine::prepare_evaluation();
    static int16_t reported;
    reported = 0;
    rules::faults.scan_failed = [](int16_t k) {
        if (reported == 0) reported = k;
    };
    engine::SearchState& s = engine::search_state;
    s.ply = 2;
    s.depth_used = 0;
    s.hash_on = 0;
    engine::search_node();
    rules::faults = rules::RuleFaults{};
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(rules::moves.move_from[1], from);
    EXPECT_EQ(rules::moves.move_step[1], step);
}

// A negative short look-ahead lets a node beyond the horizon pre-search
// while short_lookahead + depth_used < iq_level: there, as everywhere, the
// moves are first scored at half the depth and searched best first, and the
// first one gets one unit more. In these positions that changes the move;
// `without` is the one found when nodes beyond the horizon never pre-search.
TEST_F(SearchTest, ANegativeShortLookAheadPreSearchesBeyondTheHorizon) {
    struct Case {
        const char* fen;
        const char* move;
        const char* without;
        uint32_t nodes;
    };
    const Case cases[] = {
        {"B:W13,17,21,23,27,31:B9,10,12,15,24,26", "9-14", "26-30", 1100},
        {"B:W27,30,31,32:B5,K7,K10,13,17,18", "7-11", "17-22", 1344},
        {"B:W14,21,23,24,K27,30,31:B3,8,12,K20,26", "20-16", "3-7", 710},
        {"W:W5,8,K11,K12,13,15,18,29,32:B1,2,9,10,16,17,20,22,23,26", "12-19", "15-6", 3735},
    };
    for (const Case& c : cases) {
        load(c.fen);
        engine::reset_engine_state();
        engine::params.short_lookahead = -20;
        engine::seed_random(1);
        engine::search_fixed(50);
        EXPECT_EQ(best_move(), c.move) << c.fen << " (not " << c.without << ")";
        EXPECT_EQ(engine::eval_state.node_count, c.nodes) << c.fen;
    }
}

// Fixed-depth results on every board shape and rule mode, with the options
// that change the tree: the node count, move, score and deepest ply pin the
// whole search, the capture sequences beyond the horizon included (long
// multi-jumps, crowning mid-sequence, last-piece captures, the King-Race
// stop). The figures were taken from the search before its capture nodes
// were moved onto the occupancy bits.
TEST_F(SearchTest, FixedDepthResultsAcrossBoardsAndRules) {
    struct Case {
        const char* fen;
        int16_t width, height, rule_mode, iq;
        int16_t killer_on, forward_prune, endgame_rules;
        uint32_t nodes;
        int best_from, best_step, score, max_ply;
    };
    const Case cases[] = {
        {"W:W10,6:BK1,45,7,33,2,K46,18,35,32", 10, 10, rules::Normal, 112, 1, 1, 1, 55750, 110, 13,
         -6861, 16},
        {"B:W17,K29,K16,20,K15,22:BK28,6,21,1,K19,23", 10, 6, rules::Kamikazi, 121, 1, 1, 1, 22835,
         81, -13, -3700, 20},
        {"W:WK3,15,16:B9,13,12,K2", 6, 6, rules::Kamikazi, 130, 1, 0, 1, 133905, 14, 14, -223, 25},
        {"W:W20,26,7,K4,21,6,30,9,5:BK18,K29,13,K25,K10,K3,K31,K1", 8, 8, rules::Kamikazi, 143, 1,
         1, 1, 62932, 41, 11, 31984, 25},
        {"B:W6,K3,21,8,28:B26,K30,23,11,K29,22,K32,15,24", 8, 8, rules::Normal, 115, 0, 1, 1,
         146111, 54, -11, -3725, 17},
        {"B:W13,12,31,K1:B19,23,K37,17", 8, 10, rules::Normal, 102, 1, 1, 0, 95135, 63, -11, -548,
         15},
        {"B:WK15,K3:BK9,10,K6,K17,K18,K20", 10, 4, rules::Kamikazi, 134, 1, 1, 1, 122588, 18, 11,
         -31988, 17},
        {"B:W22,30:B24,11,26,6,2,7,25,1", 8, 8, rules::KingRace, 129, 1, 1, 1, 49890, 27, -9,
         -31998, 15},
        {"B:WK1,K11,K3,K6,K17:B9,K5,10,K18", 10, 4, rules::Normal, 130, 1, 0, 1, 262398, 18, 11,
         984, 22},
        {"B:W14,3:B12,2,4,K16", 4, 8, rules::Kamikazi, 157, 1, 1, 1, 37566, 44, -5, -31985, 21},
        {"W:WK1,K5:BK10,K12,3,7", 6, 4, rules::Kamikazi, 152, 1, 1, 1, 9010, 28, 7, -1398, 20},
        {"B:W21-32:B1-12", 8, 8, rules::KingRace, 120, 1, 1, 1, 374201, 63, -9, -17, 25},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(engine::load_position(c.fen, c.width, c.height, c.rule_mode),
                  notation::FenError::none)
            << c.fen;
        engine::reset_engine_state();
        engine::params.killer_on = c.killer_on;
        engine::params.forward_prune = c.forward_prune;
        engine::params.endgame_rules = c.endgame_rules;
        engine::seed_random(1);
        engine::search_fixed(c.iq);
        const engine::PlyFrame& root = engine::search_state.frames[1];
        EXPECT_EQ(engine::eval_state.node_count, c.nodes) << c.fen;
        EXPECT_EQ(root.best_from, c.best_from) << c.fen;
        EXPECT_EQ(root.best_step, c.best_step) << c.fen;
        EXPECT_EQ(root.best_score, c.score) << c.fen;
        EXPECT_EQ(engine::eval_state.max_ply_reached, c.max_ply) << c.fen;
    }
}

}  // namespace
