// Perft counts from the standard start, the mirrored board, the divide form,
// and the command line's argument checks.
#include "rules/perft.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "position.h"
#include "tools/perft_command.h"

using namespace rules;
using namespace rules_test;

namespace {

// The standard published perft figures for English draughts (checkers) from
// the initial position, Black to move; a multi-jump counts as one move.
const uint64_t standard_perft[] = {0, 7, 49, 302, 1469, 7361, 36768};

TEST(Perft, StandardStart) {
    load_initial();
    RulesState before = capture_state();
    for (int depth = 1; depth <= 6; ++depth) {
        bool overflow = true;
        EXPECT_EQ(perft(depth, &overflow), standard_perft[depth]) << "depth " << depth;
        EXPECT_FALSE(overflow);
    }
    RulesState after = capture_state();
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.side_to_move, BLACK);
    EXPECT_EQ(after.ply_base, 0);
}

// Parity 1 on 8x8 is the mirror image of parity 0, so every count is the same.
TEST(Perft, MirroredBoardCountsTheSame) {
    load_initial(8, 8, 1);
    for (int depth = 1; depth <= 6; ++depth) {
        EXPECT_EQ(perft(depth), standard_perft[depth]) << "depth " << depth;
    }
}

TEST(Perft, DivideAddsUpPerRootMove) {
    load_initial();
    static PerftDivide divide;
    EXPECT_EQ(perft_divide(5, divide), standard_perft[5]);
    ASSERT_EQ(divide.move_count, 7);
    uint64_t sum = 0;
    for (int k = 1; k <= divide.move_count; ++k) sum += divide.paths[k];
    EXPECT_EQ(sum, standard_perft[5]);
    EXPECT_EQ(board.square_number[divide.from[1]], 9);
    EXPECT_EQ(board.square_number[divide.to[1]], 14);
    EXPECT_EQ(perft_divide(1, divide), 7u);
    for (int k = 1; k <= divide.move_count; ++k) EXPECT_EQ(divide.paths[k], 1u);
}

// A multi-jump is one move: 1 takes 6 and 15 in one move, 4 takes 8.
TEST(Perft, MultiJumpCountsOnce) {
    load({.black_men = {1, 4}, .white_men = {6, 8, 15}});
    EXPECT_EQ(perft(1), 2u);
}

int run_command(std::vector<const char*> args) {
    args.insert(args.begin(), {"tavro", "perft"});
    return tools::perft_command(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

TEST(PerftCommand, Arguments) {
    EXPECT_EQ(run_command({"3"}), 0);
    EXPECT_EQ(run_command({"2", "--width", "10", "--height", "6", "--parity", "1"}), 0);
    EXPECT_EQ(run_command({"2", "--men", "3", "--divide"}), 0);
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"0"},
        {"abc"},
        {"31"},
        {"3", "--width", "11"},
        {"3", "--height", "3"},
        {"3", "--parity", "2"},
        {"3", "--men", "17"},
        {"3", "--width", "4", "--height", "4", "--men", "5"},
        {"3", "--men"},
        {"3", "--colour", "1"},
        {"3x"},
    };
    for (const auto& b : bad) EXPECT_EQ(run_command(b), 2) << (b.empty() ? "(none)" : b[0]);
}

// The built binary hands `perft` to the command: one line per depth, and a
// one-line error with status 2 for a bad argument.
std::string run_binary(const std::string& args, int& status) {
    std::string command = std::string(TAVRO_BINARY) + " " + args + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(PerftCommand, FromTheBinary) {
    int status = -1;
    std::string out = run_binary("perft 6", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("depth  6           36768 moves"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6);
    out = run_binary("perft 3 --height 11", status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace
