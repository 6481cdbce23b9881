// Perft 11 from the standard 8x8 start: the speed of generation and
// make/unmake, the search's inner loop. With no argument both forms run;
// `counted` (the last ply counted from its masks) or `listed` (the last
// ply's moves listed in order and counted, every other ply made and taken
// back) runs one, for a side-by-side measure of the process.
#include "rules/perft.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "rules/board.h"

namespace {

constexpr int DEPTH = 11;
constexpr unsigned long long EXPECTED = 85242128ULL;  // published English draughts perft 11

bool run(rules::PerftLeaves leaves, const char* name) {
    rules::variant = rules::Variant{};
    rules::setup_board(1);
    auto start = std::chrono::steady_clock::now();
    unsigned long long count = rules::perft(DEPTH, nullptr, leaves);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("perft %d (%s): %llu moves in %.3f s, %.1f million moves per second%s\n", DEPTH,
                name, count, seconds, static_cast<double>(count) / seconds / 1e6,
                count == EXPECTED ? "" : " (WRONG COUNT)");
    return count == EXPECTED;
}

}  // namespace

int main(int argc, char** argv) {
    const char* only = argc > 1 ? argv[1] : nullptr;
    bool ok = true;
    if (only == nullptr || std::strcmp(only, "counted") == 0)
        ok = run(rules::PerftLeaves::counted, "last ply counted") && ok;
    if (only == nullptr || std::strcmp(only, "listed") == 0)
        ok = run(rules::PerftLeaves::listed, "last ply listed") && ok;
    return ok ? 0 : 1;
}
