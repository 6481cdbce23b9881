// The master engine behind `tavro think`.
#include "tools/master_think.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "master/engine.h"
#include "master/move_text.h"

namespace tools {

namespace {

// The default time of a move without --time or --depth, as the game's
// time per move.
constexpr int32_t DEFAULT_MS = 10000;

std::string line_text(const master::Position& root, const master::SearchResult& r) {
    std::string out;
    master::Position p = root;
    for (int i = 0; i < r.line_length; ++i) {
        if (i > 0) out.push_back(' ');
        out += master::move_text(p, r.line[i]);
        p = master::make_move(p, r.line[i]);
    }
    return out;
}

}  // namespace

int think_with_master(const notation::FenPosition& position, const MasterThinkLimits& limits) {
    const master::Position p =
        master::position_from_codes(position.codes, position.side_to_move == rules::WHITE);
    const size_t bytes = limits.table_bytes > 0 ? static_cast<size_t>(limits.table_bytes)
                                                : master::DEFAULT_TABLE_BYTES;
    master::Engine engine(bytes);
    // The move's time starts with the table in hand, as the classic engine's.
    const auto start = std::chrono::steady_clock::now();
    master::SearchLimits l;
    l.depth = limits.depth;
    l.time_us =
        limits.depth > 0 ? 0 : int64_t{limits.time_ms > 0 ? limits.time_ms : DEFAULT_MS} * 1000;
    l.start = start;
    const master::SearchResult r = engine.think(p, master::GameHistory{}, l);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!r.has_move) {
        std::printf("move none (%s to move has no move)\n",
                    position.side_to_move == rules::WHITE ? "White" : "Black");
        return 0;
    }
    std::printf("move %s score %d nodes %llu time %.3f depth %d seldepth %d line %s\n",
                master::move_text(p, r.best).c_str(), r.score,
                static_cast<unsigned long long>(r.nodes), seconds, r.depth, r.seldepth,
                line_text(p, r).c_str());
    return 0;
}

}  // namespace tools
