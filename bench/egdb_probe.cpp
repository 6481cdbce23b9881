// The endgame database's probe rate from cached slices: a 4-piece database
// built in a temporary folder, then random positions of its slices probed
// on one core once their blocks are in the cache. Goal: 5 M probes a second.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "egdb/build.h"
#include "egdb/database.h"
#include "egdb/slice_index.h"

namespace {

constexpr int PIECES = 4;
constexpr int SAMPLES = 1 << 20;
constexpr int ROUNDS = 10;
constexpr double GOAL = 5e6;

struct Sample {
    egdb::Position p;
    int side;
};

std::vector<Sample> random_samples(int pieces) {
    std::vector<egdb::SliceIndex> slices;
    for (const egdb::PlannedSlice& s : egdb::build_plan(pieces)) slices.emplace_back(s.material);
    std::mt19937_64 random(1);
    std::vector<Sample> out(SAMPLES);
    for (Sample& s : out) {
        const egdb::SliceIndex& index = slices[random() % slices.size()];
        s.p = index.unrank(random() % index.size());
        s.side = static_cast<int>(random() % 2);
    }
    return out;
}

}  // namespace

int main() {
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("tavro-egdb-bench-" + std::to_string(::getpid())))
                                .string();
    const int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::string error;
    // The build's line per slice is not the benchmark's.
    std::fflush(stdout);
    const int saved = ::dup(1);
    std::FILE* null = std::fopen("/dev/null", "w");
    ::dup2(::fileno(null), 1);
    const bool built = egdb::build_all(dir, PIECES, jobs, error);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    std::fclose(null);
    if (!built) {
        std::fprintf(stderr, "bench_egdb_probe: %s\n", error.c_str());
        return 1;
    }
    const std::vector<Sample> samples = random_samples(PIECES);
    egdb::Database db(dir);
    unsigned wins = 0;
    for (const Sample& s : samples) wins += db.probe(s.p, s.side) == egdb::Value::win;  // warm
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < ROUNDS; ++round) {
        for (const Sample& s : samples) wins += db.probe(s.p, s.side) == egdb::Value::win;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = ROUNDS * static_cast<double>(SAMPLES) / seconds;
    std::printf(
        "egdb probe, %d-piece slices cached (%zu KB): %.1f M probes/s on one core "
        "(goal >= 5 M; %u wins)\n",
        PIECES, db.cached_bytes() / 1024, rate / 1e6, wins);
    std::filesystem::remove_all(dir);
    return rate >= GOAL ? 0 : 1;
}
