// Make and unmake: crowning, multi-jump continuation, exact restoration
// (also over long random walks on every board), material and the faults.
#include "rules/make_step.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/platform.h"
#include "position.h"
#include "rules/agreement.h"
#include "rules/faults.h"
#include "rules/movegen.h"
#include "rules/movegen_bits.h"
#include "rules/positional_score.h"

using namespace rules;
using namespace rules_test;

namespace {

void generate_root() {
    reset_move_lists();
    build_piece_lists();
    count_material();
    moves.capture_found = 0;
    generate_moves();
}

TEST(Material, InitialPosition) {
    load_initial();
    count_material();
    EXPECT_EQ(material.piece_count[BLACK_MAN], 12);
    EXPECT_EQ(material.piece_count[BLACK_KING], 0);
    EXPECT_EQ(material.piece_count[WHITE_MAN], 12);
    EXPECT_EQ(material.piece_count[WHITE_KING], 0);
    EXPECT_EQ(material.black_total, 12);
    EXPECT_EQ(material.white_total, 12);
}

TEST(MakeStep, ManCrownedByCaptureEndsTheMove) {
    // 22 takes 26 onto 31 and is crowned; as a king it could take 27 next.
    load({.black_men = {22}, .white_men = {26, 27}});
    generate_root();
    ASSERT_EQ(move_text(), "22-31");
    RulesState before = capture_state();
    PlySnapshot snapshot;
    save_snapshot(snapshot);
    StepUndo undo;
    make_step(1, undo);
    EXPECT_EQ(step_result.crowned_count, 1);
    EXPECT_EQ(step_result.continue_jump, 0);
    EXPECT_EQ(board.side_to_move, WHITE);
    EXPECT_EQ(board.cells[board.number_square[31]], BLACK_KING);
    EXPECT_EQ(board.cells[board.number_square[26]], EMPTY);
    EXPECT_EQ(material.piece_count[BLACK_MAN], 0);
    EXPECT_EQ(material.piece_count[BLACK_KING], 1);
    EXPECT_EQ(material.piece_count[WHITE_MAN], 1);
    EXPECT_EQ(undo.moved_code, BLACK_MAN);
    EXPECT_EQ(undo.captured_code, WHITE_MAN);
    EXPECT_EQ(pieces.white_squares[undo.captured_index], 0);
    unmake_step(snapshot, undo);
    EXPECT_EQ(capture_state(), before);
}

TEST(MakeStep, KingOnTheCrownRowContinues) {
    load({.black_kings = {22}, .white_men = {26, 27}});
    generate_root();
    ASSERT_EQ(move_text(), "22-31");
    PlySnapshot snapshot;
    save_snapshot(snapshot);
    StepUndo undo;
    make_step(1, undo);
    EXPECT_EQ(step_result.crowned_count, 0);
    EXPECT_EQ(step_result.continue_jump, 1);
    EXPECT_EQ(board.side_to_move, BLACK);
    EXPECT_EQ(move_text(), "31-24");
    EXPECT_EQ(material.piece_count[BLACK_KING], 1);
}

TEST(MakeStep, TwoHopCaptureByOnePiece) {
    // 1 takes 6 and then 15; 4 could take 8 but may not join in.
    load({.black_men = {1, 4}, .white_men = {6, 8, 15}});
    generate_root();
    ASSERT_EQ(move_text(), "1-10 4-11");
    RulesState root = capture_state();
    PlySnapshot s1, s2;
    StepUndo u1, u2;
    save_snapshot(s1);
    make_step(1, u1);
    EXPECT_EQ(step_result.continue_jump, 1);
    EXPECT_EQ(board.side_to_move, BLACK);
    EXPECT_EQ(moves.ply_base, 2);
    EXPECT_EQ(moves.capture_found, 1);
    EXPECT_EQ(move_text(), "10-19");
    RulesState middle = capture_state();
    save_snapshot(s2);
    make_step(1, u2);
    EXPECT_EQ(step_result.continue_jump, 0);
    EXPECT_EQ(board.side_to_move, WHITE);
    EXPECT_EQ(material.piece_count[WHITE_MAN], 1);
    EXPECT_EQ(moves.ply_base, 3);
    unmake_step(s2, u2);
    EXPECT_EQ(capture_state(), middle);
    unmake_step(s1, u1);
    EXPECT_EQ(capture_state(), root);
}

TEST(MakeStep, PlainMoveToTheCrownRowCrowns) {
    load({.white_men = {5}, .side = WHITE});
    generate_root();
    ASSERT_EQ(move_text(), "5-1");
    PlySnapshot snapshot;
    save_snapshot(snapshot);
    StepUndo undo;
    make_step(1, undo);
    EXPECT_EQ(board.cells[board.number_square[1]], WHITE_KING);
    EXPECT_EQ(step_result.crowned_count, 1);
    EXPECT_EQ(undo.captured_index, -1);
    EXPECT_EQ(board.side_to_move, BLACK);
}

// make_step keeps the positional score: the mover's table (by
// its code before the step, so a crowning man is still a man) and the
// captured piece's table.
TEST(MakeStep, KeepsThePositionalScore) {
    load({.black_men = {22}, .white_men = {26, 27}});
    generate_root();
    positional = PositionalScore{};
    positional.signed_by_code[BLACK_MAN][board.number_square[22]] = -30;
    positional.signed_by_code[BLACK_MAN][board.number_square[31]] = -100;
    positional.signed_by_code[BLACK_KING][board.number_square[31]] = -500;
    positional.signed_by_code[WHITE_MAN][board.number_square[26]] = 40;
    PlySnapshot snapshot;
    save_snapshot(snapshot);
    StepUndo undo;
    make_step(1, undo);
    EXPECT_EQ(positional.score, -100 + 30 - 40);
    unmake_step(snapshot, undo);
    positional = PositionalScore{};
}

// Fault reports that record what they saw instead of ending the program.
struct FaultLog {
    int scans = 0, missing = 0;
    Square square = 0;
    int16_t code = 0;
} fault_log;

TEST(MakeStep, FaultsAreReported) {
    faults.scan_failed = [](int16_t) { ++fault_log.scans; };
    faults.missing_piece = [](Square s, int16_t c) {
        ++fault_log.missing;
        fault_log.square = s;
        fault_log.code = c;
    };
    fault_log = {};
    load({.black_men = {15}, .white_men = {19}});
    generate_root();
    pieces.black_squares[0] = board.number_square[1];  // the list disagrees with the board
    pieces.white_squares[0] = board.number_square[2];  // and the victim is not in its list
    PlySnapshot snapshot;
    save_snapshot(snapshot);
    StepUndo undo;
    make_step(1, undo);
    EXPECT_EQ(fault_log.scans, 1);
    EXPECT_EQ(fault_log.missing, 1);
    EXPECT_EQ(fault_log.square, board.number_square[19]);
    EXPECT_EQ(fault_log.code, WHITE_MAN);
    EXPECT_EQ(faults.lookup_origin, 0);  // a captured White piece
    unmake_step(snapshot, undo);         // harmless with the missing index
    faults = RuleFaults{};
}

// Without installed reports, an inconsistency ends the program with status 0
// after a short message: with std::exit where no ending is installed, and
// through the platform's ending once the program has installed it.
TEST(MakeStep, FaultsEndTheProgramByDefault) {
    faults = RuleFaults{};
    load({.black_men = {15}, .white_men = {19}});
    generate_root();
    pieces.black_squares[0] = board.number_square[1];
    StepUndo undo;
    EXPECT_EXIT(make_step(1, undo), ::testing::ExitedWithCode(0), "Scan:1");
    EXPECT_EXIT(find_piece_index(board.number_square[2], WHITE_MAN), ::testing::ExitedWithCode(0),
                "W!");
    faults.end_program = platform::exit_program;
    try {
        make_step(1, undo);
        ADD_FAILURE() << "the scan check did not fire";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, 0);
    }
    EXPECT_THROW(find_piece_index(board.number_square[2], WHITE_MAN), platform::ProgramExit);
    faults = RuleFaults{};
}

// A list that could run past the end of the move lists is never opened.
TEST(MakeStep, MoveListsNeverOverflow) {
    faults = RuleFaults{};
    faults.end_program = platform::exit_program;  // caught below, not the test's own end
    load({.black_kings = {14}});
    build_piece_lists();
    count_material();
    moves.ply_base = MOVE_LIST_SIZE - 1 - MAX_POSITION_MOVES - 2;
    moves.capture_found = 0;
    generate_moves();
    ASSERT_EQ(moves.move_count, 4);
    StepUndo undo;
    EXPECT_THROW(make_step(1, undo), platform::ProgramExit);
    reset_move_lists();
    faults = RuleFaults{};
}

// Every listed piece stands on a cell of its side, every piece on the board
// is listed once, and the counts match the board.
void expect_consistent() {
    int listed = 0;
    for (int i = 0; i < pieces.black_count; ++i) {
        Square s = pieces.black_squares[i];
        if (s == 0) continue;
        ++listed;
        ASSERT_TRUE(board.cells[s] == BLACK_MAN || board.cells[s] == BLACK_KING) << s;
    }
    for (int i = 0; i < pieces.white_count; ++i) {
        Square s = pieces.white_squares[i];
        if (s == 0) continue;
        ++listed;
        ASSERT_TRUE(board.cells[s] == WHITE_MAN || board.cells[s] == WHITE_KING) << s;
    }
    int on_board = 0;
    int16_t count[6] = {};
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (board.cells[i] > 0) {
            ++on_board;
            ++count[board.cells[i]];
        }
    }
    ASSERT_EQ(listed, on_board);
    for (int c = 2; c <= 5; ++c) ASSERT_EQ(material.piece_count[c], count[c]) << c;
}

struct WalkFrame {
    PlySnapshot snapshot;
    StepUndo undo;
    RulesState before;
};

// What the walks went through, so the test knows they met the rules that matter.
struct WalkCoverage {
    long crownings = 0, continuations = 0, captures = 0;
} coverage;

// A random depth-first walk: make a random move or take one back, checking
// after every unmake that the node is exactly as it was before the make.
int random_walk(std::mt19937& rng, int steps) {
    constexpr int max_depth = 40;
    static WalkFrame frames[max_depth];
    int depth = 0, made = 0;
    bool ready = false;  // the current node's list is in place
    generate_root();
    ready = true;
    RulesState root = capture_state();
    for (int n = 0; n < steps; ++n) {
        if (!ready) {
            bool listed = false;
            if (rng() % 4 == 0) {  // beyond the horizon: captures only, if any
                generate_captures();
                listed = moves.move_count > 0;
            }
            if (!listed) {
                moves.capture_found = 0;
                generate_moves();
            }
            ready = true;
        }
        bool back = depth > 0 && (moves.move_count == 0 || depth == max_depth || rng() % 3 == 0);
        if (back) {
            WalkFrame& f = frames[--depth];
            unmake_step(f.snapshot, f.undo);
            EXPECT_EQ(capture_state(), f.before) << "depth " << depth;
            if (::testing::Test::HasFailure()) return made;
            ready = true;
        } else if (moves.move_count > 0) {
            WalkFrame& f = frames[depth++];
            f.before = capture_state();
            save_snapshot(f.snapshot);
            make_step(static_cast<int16_t>(1 + rng() % moves.move_count), f.undo);
            ++made;
            coverage.crownings += step_result.crowned_count;
            coverage.continuations += step_result.continue_jump;
            coverage.captures += f.undo.captured_code != 0;
            expect_consistent();
            if (::testing::Test::HasFailure()) return made;
            ready = step_result.continue_jump == 1;
        } else {
            break;  // no move at the root
        }
    }
    while (depth > 0) {
        WalkFrame& f = frames[--depth];
        unmake_step(f.snapshot, f.undo);
    }
    EXPECT_EQ(capture_state(), root);
    return made;
}

TEST(MakeStep, RandomWalksRestoreEverythingOnEveryBoard) {
    std::mt19937 rng(12345);
    long total = 0;
    coverage = {};
    for (int16_t w = 4; w <= 10; ++w) {
        for (int16_t h = 4; h <= 10; ++h) {
            for (int16_t parity = 0; parity <= 1; ++parity) {
                for (int round = 0; round < 4; ++round) {
                    int16_t men = round == 0 ? default_men(w, h)
                                             : static_cast<int16_t>(1 + rng() % (w * h / 4));
                    load_initial(w, h, parity, men);
                    total += random_walk(rng, 1500);
                    ASSERT_FALSE(HasFailure()) << w << "x" << h << " parity " << parity;
                }
            }
        }
    }
    EXPECT_GT(total, 100000);
    EXPECT_GT(coverage.captures, 10000);
    EXPECT_GT(coverage.crownings, 1000);
    EXPECT_GT(coverage.continuations, 1000);
}

// The check behind the make and unmake asserts sees each kind of
// disagreement between the board, the lists, the counts and the bits.
TEST(MakeStep, AgreementCheckSeesEveryDisagreement) {
    struct Case {
        const char* what;
        void (*spoil)();
    };
    const Case cases[] = {
        {"a count", [] { ++material.piece_count[WHITE_MAN]; }},
        {"a list entry", [] { pieces.black_squares[0] = board.number_square[1]; }},
        {"a piece left out of its list", [] { pieces.white_squares[0] = 0; }},
        {"an index kept for a cell", [] { occupancy.index_at[board.number_square[15]] = 3; }},
        {"a side's bits", [] { occupancy.white |= occupancy.cell_bit[board.number_square[1]]; }},
        {"the king bits", [] { occupancy.kings |= occupancy.cell_bit[board.number_square[15]]; }},
        {"a cell", [] { board.cells[board.number_square[2]] = WHITE_KING; }},
    };
    for (const Case& c : cases) {
        load({.black_men = {15}, .white_men = {19}, .white_kings = {30}});
        generate_root();
        ASSERT_TRUE(position_agrees());
        c.spoil();
        EXPECT_FALSE(position_agrees()) << c.what;
    }
    // Make and unmake keep an agreeing position agreeing, captures included.
    load({.black_men = {15}, .white_men = {19}, .white_kings = {30}});
    generate_root();
    PlySnapshot snapshot;
    save_snapshot(snapshot);
    StepUndo undo;
    make_step(1, undo);
    EXPECT_TRUE(position_agrees());
    unmake_step(snapshot, undo);
    EXPECT_TRUE(position_agrees());
    // Where asserts are live (the sanitizer build), a step that leaves the
    // parts disagreeing stops the program there.
    EXPECT_DEBUG_DEATH(
        {
            const AgreementCheck check;
            ++material.piece_count[WHITE_MAN];
            check.verify();
        },
        "position_agrees");
}

}  // namespace
