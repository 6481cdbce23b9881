// Perft against a plain reference: a second, deliberately simple generator
// on a 2-D grid (no mailbox, no piece lists, no make/unmake), compared on
// every board size, parity and number of men and on random positions with
// kings, in both of perft's ways of counting the last ply.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "position.h"
#include "rules/perft.h"

using namespace rules;
using namespace rules_test;

namespace {

// The grid of codes indexed [y][x] with 1-based coordinates.
struct Grid {
    int w, h;
    int16_t c[12][12];
};

Grid grid_from_board() {
    Grid g{variant.width, variant.height, {}};
    for (int y = 1; y <= g.h; ++y) {
        for (int x = 1; x <= g.w; ++x) g.c[y][x] = board.cells[cell_of(x, y)];
    }
    return g;
}

bool inside(const Grid& g, int x, int y) {
    return x >= 1 && x <= g.w && y >= 1 && y <= g.h;
}
bool is_enemy(int16_t code, int16_t side) {
    return code > 0 && (code & 6) != side;
}

// Directions a piece may use: a man forward only (Black up, White down).
std::vector<std::pair<int, int>> directions(int16_t code) {
    const bool king = code & 1;
    const int forward = (code & 6) == BLACK ? -1 : 1;
    std::vector<std::pair<int, int>> d = {{-1, forward}, {1, forward}};
    if (king) d.insert(d.end(), {{-1, -forward}, {1, -forward}});
    return d;
}

// Every position after a complete capture sequence of the piece on (x, y).
void jumps(const Grid& g, int x, int y, std::vector<Grid>& out, bool& any) {
    const int16_t code = g.c[y][x];
    for (auto [dx, dy] : directions(code)) {
        int mx = x + dx, my = y + dy, tx = x + 2 * dx, ty = y + 2 * dy;
        if (!inside(g, tx, ty) || !is_enemy(g.c[my][mx], code & 6) || g.c[ty][tx] != EMPTY)
            continue;
        any = true;
        Grid n = g;
        n.c[y][x] = EMPTY;
        n.c[my][mx] = EMPTY;
        const bool crowns = !(code & 1) && (ty == 1 || ty == g.h);
        n.c[ty][tx] = crowns ? static_cast<int16_t>(code | 1) : code;
        bool more = false;
        std::vector<Grid> further;
        if (!crowns) jumps(n, tx, ty, further, more);
        if (more) {
            out.insert(out.end(), further.begin(), further.end());
        } else {
            out.push_back(n);
        }
    }
}

std::vector<Grid> complete_moves(const Grid& g, int16_t side) {
    std::vector<Grid> captures, plain;
    bool any = false;
    for (int y = 1; y <= g.h; ++y) {
        for (int x = 1; x <= g.w; ++x) {
            const int16_t code = g.c[y][x];
            if (code <= 0 || (code & 6) != side) continue;
            jumps(g, x, y, captures, any);
            for (auto [dx, dy] : directions(code)) {
                int tx = x + dx, ty = y + dy;
                if (!inside(g, tx, ty) || g.c[ty][tx] != EMPTY) continue;
                Grid n = g;
                n.c[y][x] = EMPTY;
                const bool crowns = !(code & 1) && (ty == 1 || ty == g.h);
                n.c[ty][tx] = crowns ? static_cast<int16_t>(code | 1) : code;
                plain.push_back(n);
            }
        }
    }
    return any ? captures : plain;
}

uint64_t reference_perft(const Grid& g, int16_t side, int depth) {
    std::vector<Grid> next = complete_moves(g, side);
    if (depth == 1) return next.size();
    uint64_t total = 0;
    for (const Grid& n : next) total += reference_perft(n, other_side(side), depth - 1);
    return total;
}

// Both ways of counting the last ply against the reference; `what` names the position.
void expect_reference_counts(int16_t side, int depth, const std::string& what) {
    const uint64_t expected = reference_perft(grid_from_board(), side, depth);
    EXPECT_EQ(perft(depth), expected) << what;
    EXPECT_EQ(perft(depth, nullptr, PerftLeaves::listed), expected) << what << ", listed";
}

TEST(ReferencePerft, InitialPositionsOfEveryBoard) {
    for (int16_t w = 4; w <= 10; ++w) {
        for (int16_t h = 4; h <= 10; ++h) {
            for (int16_t parity = 0; parity <= 1; ++parity) {
                load_initial(w, h, parity);
                const int depth = w * h <= 64 ? 5 : 4;
                expect_reference_counts(BLACK, depth,
                                        std::to_string(w) + "x" + std::to_string(h) + " parity " +
                                            std::to_string(parity));
            }
        }
    }
}

// A single man, a few, and as many as the board holds (every square of a
// side's half filled, where men meet at once).
TEST(ReferencePerft, EveryNumberOfMen) {
    for (int16_t w = 4; w <= 10; ++w) {
        for (int16_t h = 4; h <= 10; ++h) {
            const int16_t parity = static_cast<int16_t>((w + h) % 2);
            const int most = w * h / 4;
            for (int men : {1, 3, most / 2, most}) {
                if (men < 1) continue;
                load_initial(w, h, parity, static_cast<int16_t>(men));
                expect_reference_counts(
                    BLACK, 4,
                    std::to_string(w) + "x" + std::to_string(h) + " men " + std::to_string(men));
            }
        }
    }
}

// Random positions with men and kings of both sides, either side to move.
TEST(ReferencePerft, RandomPositionsWithKings) {
    std::mt19937 rng(2024);
    const int16_t codes[] = {BLACK_MAN, BLACK_KING, WHITE_MAN, WHITE_KING};
    uint64_t all = 0;
    for (int round = 0; round < 300; ++round) {
        Position p;
        p.width = static_cast<int16_t>(4 + rng() % 7);
        p.height = static_cast<int16_t>(4 + rng() % 7);
        p.parity = static_cast<int16_t>(rng() % 2);
        p.side = rng() % 2 ? BLACK : WHITE;
        load(p);
        const int squares = board.square_count;
        for (int n = 1; n <= squares; ++n) {
            if (rng() % 100 < 45) board.cells[board.number_square[n]] = codes[rng() % 4];
        }
        const uint64_t expected = reference_perft(grid_from_board(), p.side, 4);
        EXPECT_EQ(perft(4), expected) << "round " << round;
        EXPECT_EQ(perft(4, nullptr, PerftLeaves::listed), expected) << "round " << round;
        EXPECT_EQ(board.side_to_move, p.side);
        all += expected;
    }
    EXPECT_GT(all, 50000u);  // the positions are busy enough to mean something
}

}  // namespace
