// Search benchmark: a fixed list of positions, each searched to a fixed
// depth with the generator reseeded first, so the total node count is a
// signature of the search's behaviour; prints nodes per second. An optional
// argument lowers every depth by that many units, for a short run under a
// profiler (the signature is then another one).
#include "engine/search.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/evaluation.h"
#include "engine/params.h"
#include "engine/random.h"
#include "engine/standalone.h"

namespace {

struct BenchPosition {
    const char* name;
    const char* fen;
    int16_t size;  // 8 or 10
    int16_t iq;
};

const BenchPosition POSITIONS[] = {
    {"start 8x8", "B:W21-32:B1-12", 8, 150},
    {"middle A", "W:W18,21,22,23,25,26,27,28,30,31,32:B1,2,3,5,6,7,9,10,11,14,15", 8, 170},
    {"middle B", "B:W14,20,21,22,24,25,27,28,29,31:B1,3,5,6,7,9,10,11,12,16", 8, 170},
    {"middle C", "B:W17,19,21,23,26,27,30,32:B2,5,6,9,10,13,15", 8, 170},
    {"kings", "W:WK14,K22,29:BK3,K27,8", 8, 150},
    {"two kings v one", "B:WK30:BK5,K18", 8, 250},
    {"men ending", "W:W27,K3,22:B10,11,K26,5", 8, 200},
    {"start 10x10", "B:W31-50:B1-20", 10, 130},
    {"middle 10x10", "W:W28,31-38,40-45:B5-12,14-20,24", 10, 130},
};

}  // namespace

int main(int argc, char** argv) {
    const int lower = argc > 1 ? std::atoi(argv[1]) : 0;
    engine::prepare_standalone(20 * 1000 * 1000);
    uint64_t total = 0;
    double seconds = 0;
    for (const BenchPosition& p : POSITIONS) {
        if (engine::load_position(p.fen, p.size, p.size) != notation::FenError::none) {
            std::fprintf(stderr, "bad bench position %s\n", p.name);
            return 1;
        }
        engine::reset_engine_state();
        engine::params = engine::EngineParams{};
        engine::params.book_on = 0;
        engine::seed_random(1);
        const auto start = std::chrono::steady_clock::now();
        engine::search_fixed(static_cast<int16_t>(p.iq - lower));
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const uint32_t nodes = engine::eval_state.node_count;
        total += nodes;
        seconds += s;
        std::printf("%-18s iq %3d  %10u nodes  %7.3f s  score %6d\n", p.name, p.iq - lower, nodes,
                    s, engine::search_state.frames[1].best_score);
    }
    std::printf("signature %llu nodes  %.3f s  %.0f nodes/s\n",
                static_cast<unsigned long long>(total), seconds,
                seconds > 0 ? static_cast<double>(total) / seconds : 0.0);
    return 0;
}
