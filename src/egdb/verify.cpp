// The check of every position against its successors.
#include "egdb/verify.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "egdb/database.h"
#include "egdb/movegen.h"
#include "egdb/slice_index.h"
#include "egdb/slice_jobs.h"

namespace egdb {

namespace {

// Checks stored slices by working out each position's value again from its moves. verify_all lists
// the folder's slices and hands them to SliceJobs, which calls verify_slice for each through
// verify_and_print. verify_slice walks both sides to move, compares the probed value with the one
// value_from_moves derives from the probed successors, and stops at the first mismatch. Each call
// opens its own Database with this cache size, so parallel jobs share none.
constexpr size_t VERIFY_CACHE_BYTES = size_t{4} << 30;
constexpr const char* SUFFIX = ".egdb";

// The value the moves of p give: a win when one leads to the opponent's
// loss, a loss when all lead to its win (or there are none), else a draw.
Value value_from_moves(Database& db, const Position& p, int side, Successors& next, bool& missing) {
    generate_successors(p, side, next);
    bool draw = false;
    for (int k = 0; k < next.count; ++k) {
        const Value v = db.probe(next.after[k], other(side));
        // An unknown successor sets the flag and also counts as a draw below, so the result means
        // nothing once missing is set, and the caller has to test the flag first.
        if (v == Value::unknown) missing = true;
        // One lost reply for the opponent settles it, and the remaining moves are not probed.
        // Successors worth win, draw, loss give a win; win, draw give a draw; win, win give a
        // loss.
        if (v == Value::loss) return Value::win;
        if (v != Value::win) draw = true;
    }
    return draw ? Value::draw : Value::loss;
}

const char* value_text(Value v) {
    switch (v) {
        case Value::win:
            return "win";
        case Value::loss:
            return "loss";
        case Value::draw:
            return "draw";
        default:
            return "unknown";
    }
}

// Has the signature of SliceTask, so SliceJobs can run it. The flush shows progress at once, even
// when output goes to a pipe.
bool verify_and_print(const std::string& folder, const Material& m, std::string& error) {
    if (!verify_slice(folder, m, error)) return false;
    std::printf("verified %s\n", slice_name(m).c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace

std::vector<PlannedSlice> slices_in_folder(const std::string& folder) {
    std::vector<PlannedSlice> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return found;
    int most = 0;
    std::vector<Material> materials;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const size_t n = name.size();
        Material m;
        // The name must be longer than the 5 characters of the suffix, which also keeps n - 5 from
        // wrapping below zero.
        if (n <= 5 || name.compare(n - 5, 5, SUFFIX) != 0 ||
            !parse_slice_name(name.substr(0, n - 5), m))
            continue;
        materials.push_back(m);
        most = std::max(most, m.pieces());
    }
    ::closedir(dir);
    // The plan is built up to the largest piece count found and then filtered, so the result
    // follows build_plan's order rather than the directory's, and a material it doesn't list is
    // dropped.
    for (const PlannedSlice& s : build_plan(most)) {
        if (std::find(materials.begin(), materials.end(), s.material) != materials.end())
            found.push_back(s);
    }
    return found;
}

bool verify_slice(const std::string& folder, const Material& m, std::string& error) {
    Database db(folder, VERIFY_CACHE_BYTES);
    std::string why;
    if (!db.has_slice(m, &why)) {
        error = "slice " + slice_name(m) + " is " + why;
        return false;
    }
    const SliceIndex index(m);
    // Holds up to 512 positions, so it lives on the heap and is reused for every entry.
    auto next = std::make_unique<Successors>();
    // Entries are numbered as in the file, Black to move first, then White. With a size of 100,
    // entry 130 is position 30 with White to move.
    for (uint64_t e = 0; e < 2 * index.size(); ++e) {
        const int side = e < index.size() ? BLACK : WHITE;
        const Position p = index.unrank(e % index.size());
        bool missing = false;
        const Value expected = value_from_moves(db, p, side, *next, missing);
        const Value stored = db.probe(p, side);
        // Tested before the comparison, since a value worked out from an unknown successor would
        // be reported as a false mismatch.
        if (missing) {
            error = "slice " + slice_name(m) + ": a move leads to a slice not in the folder";
            return false;
        }
        if (stored != expected) {
            error = "slice " + slice_name(m) + ": position " + std::to_string(e) + " holds " +
                    value_text(stored) + ", its moves give " + value_text(expected);
            return false;
        }
    }
    return true;
}

bool verify_all(const std::string& folder, int jobs, std::string& error) {
    std::vector<PlannedSlice> plan = slices_in_folder(folder);
    if (plan.empty()) {
        error = "no slices in " + folder;
        return false;
    }
    // Each check only reads files that already exist. With needs empty, every waiting slice is
    // ready at once.
    for (PlannedSlice& s : plan) s.needs.clear();  // checks need no order
    SliceJobs jobs_of(folder, std::move(plan), verify_and_print);
    return jobs_of.run(jobs, error);
}

}  // namespace egdb
