// Move generation: the capture obligation, direction order, list order, the
// border, and the single-piece lists, on small 8x8 positions.
#include "rules/movegen.h"

#include <gtest/gtest.h>

#include "position.h"

using namespace rules;
using namespace rules_test;

namespace {

// Squares on 8x8, parity 0: row 8 holds 1-4 (x = 7, 5, 3, 1), row 7 5-8
// (x = 8, 6, 4, 2), and so on up to row 1 with 29-32.
struct GenerationCase {
    const char* name;
    Position position;
    const char* expected;
    int16_t captures;
};

const GenerationCase generation_cases[] = {
    {"initial black men",
     {.black_men = {9, 10, 11, 12}},
     "9-14 9-13 10-15 10-14 11-16 11-15 12-16",
     0},
    {"black king, four directions", {.black_kings = {14}}, "14-18 14-17 14-10 14-9", 0},
    {"white king, down first", {.white_kings = {14}, .side = WHITE}, "14-10 14-9 14-18 14-17", 0},
    {"white man moves down", {.white_men = {14}, .side = WHITE}, "14-10 14-9", 0},
    {"kings before men", {.black_men = {1}, .black_kings = {20}}, "20-24 20-16 1-6 1-5", 0},
    {"late capture drops plain moves", {.black_men = {9, 15}, .white_men = {19}}, "15-24", 1},
    {"all captures, no plain moves",
     {.black_men = {14, 15}, .white_men = {18, 32}, .side = WHITE},
     "18-11 18-9",
     1},
    {"landing beyond the left edge", {.black_men = {16}, .white_men = {20}}, "16-19", 0},
    {"landing beyond the top row", {.black_men = {26}, .white_kings = {30}}, "26-31", 0},
    {"own piece blocks, no capture of it", {.black_men = {14, 18}}, "14-17 18-23 18-22", 0},
    {"king captures backwards", {.black_kings = {18}, .white_men = {15}}, "18-11", 1},
    {"man never captures backwards", {.black_men = {18}, .white_men = {15}}, "18-23 18-22", 0},
    {"no pieces", {.white_men = {20}}, "", 0},
};

TEST(MoveGeneration, Table) {
    for (const auto& c : generation_cases) {
        load(c.position);
        EXPECT_EQ(root_moves(), c.expected) << c.name;
        EXPECT_EQ(moves.capture_found, c.captures) << c.name;
        EXPECT_EQ(moves.ply_base, 0);
    }
}

TEST(MoveGeneration, RuleModeHasNoInfluence) {
    for (const auto& c : generation_cases) {
        for (int16_t mode : {Normal, Kamikazi, KingRace}) {
            Position p = c.position;
            p.rule_mode = mode;
            load(p);
            EXPECT_EQ(root_moves(), c.expected) << c.name << " mode " << mode;
        }
    }
}

TEST(MoveGeneration, CapturesOnly) {
    load_initial();
    reset_move_lists();
    build_piece_lists();
    generate_captures();
    EXPECT_EQ(moves.move_count, 0);
    EXPECT_EQ(moves.capture_found, 1);

    load({.black_men = {9, 15}, .white_men = {19}});
    build_piece_lists();
    generate_captures();
    EXPECT_EQ(move_text(), "15-24");
}

TEST(MoveGeneration, ListsStartBehindThePlyBase) {
    load({.black_kings = {14}});
    build_piece_lists();
    moves.ply_base = 40;
    moves.capture_found = 0;
    generate_moves();
    EXPECT_EQ(moves.move_count, 4);
    EXPECT_EQ(moves.move_from[41], board.number_square[14]);
    EXPECT_EQ(move_text(), "14-18 14-17 14-10 14-9");
    reset_move_lists();
    EXPECT_EQ(moves.ply_base, 0);
}

TEST(MoveGeneration, PieceListsOrderAndTerminator) {
    load({.black_men = {3, 1}, .black_kings = {20, 7}, .white_men = {30}, .white_kings = {25}});
    build_piece_lists();
    const int16_t black[] = {7, 20, 1, 3};
    ASSERT_EQ(pieces.black_count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces.black_squares[i], board.number_square[black[i]]);
    }
    EXPECT_EQ(pieces.black_squares[4], 0);
    EXPECT_EQ(pieces.black_codes[0], BLACK_KING);
    EXPECT_EQ(pieces.black_codes[2], BLACK_MAN);
    EXPECT_EQ(pieces.code_start[BLACK_KING], 0);
    EXPECT_EQ(pieces.code_start[BLACK_MAN], 2);
    EXPECT_EQ(pieces.code_start[WHITE_MAN], 1);
    EXPECT_EQ(find_piece_index(board.number_square[3], BLACK_MAN), 3);
    EXPECT_EQ(find_piece_index(board.number_square[30], WHITE_MAN), 1);
}

TEST(MoveGeneration, FullBoardOfOneSideFitsTheLists) {
    Position p{.width = 10, .height = 10};
    for (int n = 1; n <= 50; ++n) p.black_kings.push_back(n);
    load(p);
    build_piece_lists();
    EXPECT_EQ(pieces.black_count, 50);
    EXPECT_EQ(pieces.black_squares[50], 0);
    EXPECT_EQ(root_moves(), "");
}

struct PieceCase {
    const char* name;
    Square square;  // a cell
    const char* expected;
    int16_t captures;
};

TEST(MoveGeneration, SinglePieceLists) {
    // Black men on 15 (may capture 19) and 9 (plain moves only).
    load({.black_men = {9, 15}, .white_men = {19}});
    build_piece_lists();
    const PieceCase cases[] = {
        {"empty square", board.number_square[20], "", 0},
        {"border cell", 0, "", 0},
        {"unplayable cell", cell_of(1, 1), "", 0},
        {"enemy piece", board.number_square[19], "", 0},
        {"cell beyond the board", 299, "", 0},
        {"piece with a capture", board.number_square[15], "15-24", 1},
        {"other piece: its plain moves", board.number_square[9], "9-14 9-13", 0},
    };
    for (const auto& c : cases) {
        moves.move_count = 7;
        moves.capture_found = 1;
        list_piece_moves(c.square);
        EXPECT_EQ(move_text(), c.expected) << c.name;
        EXPECT_EQ(moves.capture_found, c.captures) << c.name;
    }
}

TEST(MoveGeneration, KingSurroundedByOwnPieces) {
    load({.black_men = {9, 10, 17, 18}, .black_kings = {14}});
    build_piece_lists();
    list_piece_moves(board.number_square[14]);
    EXPECT_EQ(moves.move_count, 0);
    EXPECT_EQ(moves.capture_found, 0);
}

}  // namespace
