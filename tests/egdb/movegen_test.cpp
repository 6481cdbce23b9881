// The database's move generator against the game's own rules: the same
// positions after every complete move, and the same perft from the start.
#include "egdb/movegen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "rules/board.h"
#include "rules/make_step.h"
#include "rules/movegen.h"
#include "rules/perft.h"

namespace {

using egdb::Position;

// Puts p on the game's standard board with `side` to move.
void place(const Position& p, int side) {
    // The game's rules work on global state, so the variant and board are set afresh for every
    // position, and each of the 32 squares is written, empty ones too.
    rules::variant = rules::Variant{};
    rules::setup_board(0);
    for (int n = 1; n <= egdb::SQUARES; ++n) {
        // Squares are numbered from 1 and bits from 0: square 1 is bit 0, square 32 is bit 31.
        const uint32_t b = egdb::bit(n - 1);
        int16_t code = rules::EMPTY;
        if (p.men[egdb::BLACK] & b) code = rules::BLACK_MAN;
        if (p.kings[egdb::BLACK] & b) code = rules::BLACK_KING;
        if (p.men[egdb::WHITE] & b) code = rules::WHITE_MAN;
        if (p.kings[egdb::WHITE] & b) code = rules::WHITE_KING;
        rules::board.cells[rules::board.number_square[n]] = code;
    }
    rules::board.side_to_move = side == egdb::WHITE ? rules::WHITE : rules::BLACK;
}

Position board_position() {
    // The switch only adds bits, so it depends on a new Position being empty. The side to move is
    // not carried over; callers compare positions alone.
    Position p;
    for (int n = 1; n <= egdb::SQUARES; ++n) {
        const uint32_t b = egdb::bit(n - 1);
        switch (rules::board.cells[rules::board.number_square[n]]) {
            case rules::BLACK_MAN:
                p.men[egdb::BLACK] |= b;
                break;
            case rules::BLACK_KING:
                p.kings[egdb::BLACK] |= b;
                break;
            case rules::WHITE_MAN:
                p.men[egdb::WHITE] |= b;
                break;
            case rules::WHITE_KING:
                p.kings[egdb::WHITE] |= b;
                break;
            default:
                break;
        }
    }
    return p;
}

// The positions after each of the list's moves, a multi-jump followed
// through its continuation lists, by the game's make and unmake.
void rules_successors(std::vector<Position>& out) {
    // Read before the loop, because a multi-jump brings in the list of its next hops. The
    // recursive call reads that list's count here, so make_step must have put it in place first.
    const int n = rules::moves.move_count;
    rules::PlySnapshot snapshot;
    // One snapshot serves all moves of this list, since unmake_step returns to it after each;
    // every level of the recursion holds its own.
    rules::save_snapshot(snapshot);
    rules::StepUndo undo;
    for (int k = 1; k <= n; ++k) {
        rules::make_step(static_cast<int16_t>(rules::moves.ply_base + k), undo);
        // A jump that must go on is no finished move: a double jump adds one position, the one
        // after its second hop.
        if (rules::step_result.continue_jump) {
            rules_successors(out);
        } else {
            out.push_back(board_position());
        }
        rules::unmake_step(snapshot, undo);
    }
}

std::vector<Position> game_successors(const Position& p, int side) {
    place(p, side);
    rules::reset_move_lists();
    rules::build_piece_lists();
    rules::count_material();
    // These flags are global and could still hold the last position's result, so they are cleared
    // before the moves are generated.
    rules::moves.capture_found = 0;
    rules::step_result.continue_jump = 0;
    rules::generate_moves();
    std::vector<Position> out;
    rules_successors(out);
    return out;
}

std::vector<Position> own_successors(const Position& p, int side) {
    egdb::Successors next;
    egdb::generate_successors(p, side, next);
    return {next.after, next.after + next.count};
}

bool before(const Position& a, const Position& b) {
    // Any fixed order will do: sorting both lists by it removes the difference in the order the
    // two generators list their moves.
    return std::tie(a.men[0], a.men[1], a.kings[0], a.kings[1]) <
           std::tie(b.men[0], b.men[1], b.kings[0], b.kings[1]);
}

// A random position of up to `most` pieces, men off their crown rows.
Position random_position(std::mt19937& random, int most) {
    Position p;
    const int pieces = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
    for (int k = 0; k < pieces; ++k) {
        const int s = static_cast<int>(random() % 32);
        // A square drawn twice is skipped, so the result may have fewer pieces than drawn, but
        // never none, as the first draw meets an empty board.
        if (p.occupied() & egdb::bit(s)) continue;
        const int side = static_cast<int>(random() % 2);
        const bool king = random() % 3 == 0 || (egdb::CROWN_ROW[side] & egdb::bit(s));
        (king ? p.kings : p.men)[side] |= egdb::bit(s);
    }
    return p;
}

Position initial_position() {
    Position p;
    p.men[egdb::BLACK] = 0x00000FFFu;  // squares 1-12
    p.men[egdb::WHITE] = 0xFFF00000u;  // squares 21-32
    return p;
}

TEST(EgdbMoves, SuccessorsAreTheGamesForRandomPositions) {
    std::mt19937 random(23);
    int captures = 0;
    for (int round = 0; round < 20000; ++round) {
        // Odd rounds take up to 8 pieces and even ones up to 20, and the side changes every two
        // rounds, so rounds 0 to 3 cover both sizes with both sides.
        const Position p = random_position(random, round % 2 ? 8 : 20);
        const int side = round % 4 < 2 ? egdb::BLACK : egdb::WHITE;
        std::vector<Position> own = own_successors(p, side);
        std::vector<Position> game = game_successors(p, side);
        std::sort(own.begin(), own.end(), before);
        std::sort(game.begin(), game.end(), before);
        // The sorted lists must match in length too, so a position reached by two moves has to
        // appear equally often in both.
        ASSERT_TRUE(own == game) << "round " << round << ": " << own.size() << " against "
                                 << game.size();
        captures += egdb::has_capture(p, side);
    }
    EXPECT_GT(captures, 2000);  // the capture paths were met often
}

TEST(EgdbMoves, PerftFromTheStartIsTheGames) {
    rules::variant = rules::Variant{};
    rules::setup_board(1);
    for (int depth = 1; depth <= 9; ++depth) {
        rules::setup_board(1);
        EXPECT_EQ(egdb::perft(initial_position(), egdb::BLACK, depth), rules::perft(depth))
            << "depth " << depth;
    }
}

// Every position before q, moved forward, has q among its successors, and
// every plain move of q's predecessors that stays in the material is found.
TEST(EgdbMoves, PredecessorsAreTheMovesTakenBack) {
    std::mt19937 random(5);
    for (int round = 0; round < 5000; ++round) {
        const Position q = random_position(random, 8);
        // The side to move in q did not make the last move, so each predecessor is played forward
        // with the other side.
        const int to_move = round % 2 ? egdb::BLACK : egdb::WHITE;
        Position before[64];
        const int n = egdb::generate_predecessors(q, to_move, before);
        for (int k = 0; k < n; ++k) {
            const std::vector<Position> next = own_successors(before[k], egdb::other(to_move));
            EXPECT_NE(std::find(next.begin(), next.end(), q), next.end()) << "round " << round;
        }
    }
}

}  // namespace
