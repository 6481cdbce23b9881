// Perft 11 from the standard 8x8 start: the speed of generation and
// make/unmake, the search's inner loop.
#include "rules/perft.h"

#include <chrono>
#include <cstdio>

#include "rules/board.h"

int main() {
    constexpr int depth = 11;
    constexpr unsigned long long expected = 85242128ULL;  // published English draughts perft 11
    rules::variant = rules::Variant{};
    rules::setup_board(1);
    auto start = std::chrono::steady_clock::now();
    unsigned long long count = rules::perft(depth);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("perft %d: %llu moves in %.3f s, %.1f million moves per second%s\n", depth, count,
                seconds, static_cast<double>(count) / seconds / 1e6,
                count == expected ? "" : " (WRONG COUNT)");
    return count == expected ? 0 : 1;
}
