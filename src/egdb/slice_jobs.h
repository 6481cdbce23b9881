// Running one task per slice, each after the slices it needs: in this
// process, or `jobs` at once in processes of their own.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "egdb/material.h"

namespace egdb {

// A slice's task: true when done, else false with the reason in `error`.
using SliceTask = bool (*)(const std::string& folder, const Material& m, std::string& error);

struct SliceJobs {
    enum State { waiting, running, done };

    SliceJobs(const std::string& folder, std::vector<PlannedSlice> plan, SliceTask task);

    // Runs the task of every waiting slice; false when one failed (the
    // others started by then still end first).
    bool run(int jobs, std::string& error);

    const std::string& folder;
    std::vector<PlannedSlice> plan;
    SliceTask task;
    std::vector<State> state;
    std::map<int, size_t> at;  // material_key -> plan entry

   private:
    bool ready(size_t i) const;
    void start(size_t i, std::string& error);
    void wait_one(std::string& error);

    std::map<pid_t, size_t> children_;
    bool failed_ = false;
};

}  // namespace egdb
