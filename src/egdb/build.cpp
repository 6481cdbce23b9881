// The retrograde build of a slice: every position's moves out of the slice
// are looked up in the finished slices it needs, then wins and losses spread
// back through the moves that stay in it; what is left is drawn.
#include "egdb/build.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "egdb/database.h"
#include "egdb/movegen.h"
#include "egdb/slice_file.h"
#include "egdb/slice_index.h"
#include "egdb/slice_jobs.h"

namespace egdb {

namespace {

// A position's state while building: its value in the low two bits, and
// two marks.
constexpr uint8_t UNKNOWN = 0, WIN = 1, LOSS = 2, DRAW = 3, VALUE_BITS = 3;
constexpr uint8_t PENDING = 4;    // decided; the positions before it not told yet
constexpr uint8_t DRAW_EXIT = 8;  // undecided, with a move out of the slice that draws

// The cache while building holds every slice a build reads.
constexpr size_t BUILD_CACHE_BYTES = size_t{16} << 30;

struct Work {
    Material material;
    SliceIndex index;
    uint64_t n;
    std::vector<uint8_t> state;  // [side * n + index]
    std::vector<uint8_t> open;   // moves within the slice not yet known to lose
    Database& db;
};

// Decides what the moves out of the slice decide, and counts the others.
bool first_pass(Work& w, std::string& error) {
    auto next = std::make_unique<Successors>();
    for (uint64_t e = 0; e < 2 * w.n; ++e) {
        const int side = e < w.n ? BLACK : WHITE;
        const Position p = w.index.unrank(e % w.n);
        generate_successors(p, side, *next);
        bool win = false, draw = false;
        int inside = 0;
        for (int k = 0; k < next->count && !win; ++k) {
            const Position& after = next->after[k];
            if (!next->captures && material_of(after) == w.material) {
                ++inside;
                continue;
            }
            const Value v = w.db.probe(after, other(side));
            if (v == Value::unknown) {
                error = "slice " + slice_name(material_of(after)) + " is missing";
                return false;
            }
            win = v == Value::loss;
            draw = draw || v == Value::draw;
        }
        if (win) {
            w.state[e] = WIN | PENDING;
        } else if (inside == 0) {
            w.state[e] = draw ? DRAW : LOSS | PENDING;
        } else {
            w.open[e] = static_cast<uint8_t>(inside);
            w.state[e] = draw ? DRAW_EXIT : UNKNOWN;
        }
    }
    return true;
}

// Tells the positions before a decided one; true when any was pending.
bool spread_pass(Work& w) {
    bool any = false;
    Position before[4 * MAX_PIECES];
    for (uint64_t e = 0; e < 2 * w.n; ++e) {
        if (!(w.state[e] & PENDING)) continue;
        any = true;
        w.state[e] &= static_cast<uint8_t>(~PENDING);
        const int side = e < w.n ? BLACK : WHITE;
        const uint8_t value = w.state[e] & VALUE_BITS;
        const int count = generate_predecessors(w.index.unrank(e % w.n), side, before);
        const uint64_t base = side == BLACK ? w.n : 0;  // the mover's half
        for (int k = 0; k < count; ++k) {
            const uint64_t b = base + w.index.rank(before[k]);
            if ((w.state[b] & VALUE_BITS) != UNKNOWN) continue;
            if (value == LOSS) {
                w.state[b] = WIN | PENDING;
            } else if (--w.open[b] == 0) {
                w.state[b] = (w.state[b] & DRAW_EXIT) ? DRAW : LOSS | PENDING;
            }
        }
    }
    return any;
}

std::vector<uint8_t> packed_values(const Work& w) {
    const uint64_t blocks = (2 * w.n + BLOCK_VALUES - 1) / BLOCK_VALUES;
    std::vector<uint8_t> packed(blocks * BLOCK_BYTES, 0);
    for (uint64_t e = 0; e < 2 * w.n; ++e) {
        const uint8_t v = w.state[e] & VALUE_BITS;
        if (v == WIN) set_packed_value(packed.data(), e, Value::win);
        if (v == LOSS) set_packed_value(packed.data(), e, Value::loss);
    }
    return packed;
}

bool needs_present(Database& db, const Material& m, std::string& error) {
    for (const Material& need : needed_slices(m)) {
        std::string why;
        if (!db.has_slice(need, &why)) {
            error = "slice " + slice_name(need) + " is " + why + ": build it first";
            return false;
        }
    }
    return true;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void print_built(const std::string& folder, const Material& m, double seconds) {
    SliceFile file;
    std::string why;
    if (!file.open(slice_path(folder, m), why)) return;
    const SliceHeader& h = file.header();
    std::printf("built %s: %llu positions, %llu wins, %llu losses, %llu draws, %.2f s\n",
                slice_name(m).c_str(), static_cast<unsigned long long>(2 * h.positions),
                static_cast<unsigned long long>(h.wins), static_cast<unsigned long long>(h.losses),
                static_cast<unsigned long long>(h.draws), seconds);
    std::fflush(stdout);
}

// Builds the slice, in this process, printing its line.
bool build_and_print(const std::string& folder, const Material& m, std::string& error) {
    BuildReport report;
    if (!build_slice(folder, m, report, error)) return false;
    if (report.built) print_built(folder, m, report.seconds);
    return true;
}

// Marks the complete slices done, and says which ones are rebuilt.
void skip_complete(SliceJobs& s) {
    for (size_t i = 0; i < s.plan.size(); ++i) {
        const Material& m = s.plan[i].material;
        std::string why;
        if (slice_complete(slice_path(s.folder, m), m, why)) {
            s.state[i] = SliceJobs::done;
        } else if (why != "missing") {
            std::printf("slice %s is %s: rebuilding it\n", slice_name(m).c_str(), why.c_str());
        }
    }
}

}  // namespace

bool make_folder(const std::string& folder, std::string& error) {
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot make the folder " + part + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool build_slice(const std::string& folder, const Material& m, BuildReport& report,
                 std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    const std::string path = slice_path(folder, m);
    std::string why;
    report.built = false;
    if (slice_complete(path, m, why)) return true;
    Database db(folder, BUILD_CACHE_BYTES);
    if (!needs_present(db, m, error)) return false;
    Work w{m, SliceIndex(m), 0, {}, {}, db};
    w.n = w.index.size();
    w.state.assign(2 * w.n, UNKNOWN);
    w.open.assign(2 * w.n, 0);
    if (!first_pass(w, error)) return false;
    while (spread_pass(w)) {
    }
    if (!write_slice(path, m, w.n, packed_values(w), error)) return false;
    report.built = true;
    report.seconds = seconds_since(start);
    return true;
}

bool build_all(const std::string& folder, int pieces, int jobs, std::string& error) {
    if (!make_folder(folder, error)) return false;
    SliceJobs s(folder, build_plan(pieces), build_and_print);
    skip_complete(s);
    return s.run(jobs, error);
}

}  // namespace egdb
