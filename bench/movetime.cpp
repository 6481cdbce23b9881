// Wall time per move at a limit of 0.1 s, the command-line tools' time
// control: a few games of the engine against itself from three-move
// ballots, every move timed; prints the median, the 95th percentile and
// the maximum (the goal: a maximum under 0.11 s on an idle machine).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/choose_move.h"
#include "rules/game_record.h"
#include "tools/match_openings.h"
#include "tools/tool_engine.h"

namespace {

constexpr int32_t LIMIT_MS = 100;
constexpr int MOVES_PER_GAME = 40;
const char* const BALLOTS[] = {"11-15 23-19 8-11", "9-14 22-17 11-15", "10-15 21-17 9-13"};

}  // namespace

int main() {
    tools::prepare_tool_engine(20 * 1024 * 1024);  // with the book, as the tools have it
    std::vector<double> times;
    for (const char* ballot : BALLOTS) {
        tools::Opening o;
        for (const char* p = ballot; *p;) {
            const char* space = p;
            while (*space && *space != ' ') ++space;
            o.moves.emplace_back(p, space);
            p = *space ? space + 1 : space;
        }
        tools::play_opening(o);
        for (int k = 0; k < MOVES_PER_GAME && rules::check_game_end() == 0; ++k) {
            const auto start = std::chrono::steady_clock::now();
            engine::MoveLimit limit;
            limit.wall_ms = LIMIT_MS;
            if (engine::choose_move(limit).outcome != engine::MoveOutcome::played) return 1;
            rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    std::printf("movetime 0.1 s, %zu moves: median %.4f s, p95 %.4f s, max %.4f s\n", n,
                times[n / 2], times[std::min(n - 1, n * 95 / 100)], times[n - 1]);
    return 0;
}
