// The slices' tasks in processes of their own, each started once the slices
// it needs are done.
#include "egdb/slice_jobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace egdb {

// Runs a task for each slice of a plan, in this process or in forked children. run starts ready
// slices until `jobs` children are alive, then wait_one collects one and marks it done, which may
// make others ready. After a failure nothing new starts, and run returns once the children left
// have ended.
SliceJobs::SliceJobs(const std::string& folder_, std::vector<PlannedSlice> plan_, SliceTask task_)
    : folder(folder_), plan(std::move(plan_)), task(task_), state(plan.size(), waiting) {
    for (size_t i = 0; i < plan.size(); ++i) at[material_key(plan[i].material)] = i;
}

bool SliceJobs::ready(size_t i) const {
    if (state[i] != waiting) return false;
    for (const Material& need : plan[i].needs) {
        const auto found = at.find(material_key(need));
        // A needed slice that isn't in the plan does not hold this one back.
        if (found != at.end() && state[found->second] != done) return false;
    }
    return true;
}

void SliceJobs::start(size_t i, std::string& error) {
    // Text still buffered would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::string child_error;
        const bool ok = task(folder, plan[i].material, child_error);
        if (!ok) std::fprintf(stderr, "tavro egdb: %s\n", child_error.c_str());
        // _exit does not flush stdio, so the child does it here.
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(ok ? 0 : 1);
    }
    if (pid < 0) {
        failed_ = true;
        error = std::string("cannot start a process: ") + std::strerror(errno);
        return;
    }
    state[i] = running;
    children_[pid] = i;
}

void SliceJobs::wait_one(std::string& error) {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
        if (errno != EINTR) children_.clear();
        return;
    }
    const auto found = children_.find(pid);
    if (found == children_.end()) return;
    const size_t i = found->second;
    children_.erase(found);
    // A child killed by a signal counts as failed too.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        state[i] = done;
    } else if (!failed_) {
        failed_ = true;
        error = "slice " + slice_name(plan[i].material) + " failed";
    }
}

bool SliceJobs::run(int jobs, std::string& error) {
    // Goes through the plan in its given order, without looking at needs, and stops at the first
    // failure.
    if (jobs <= 1) {
        for (size_t i = 0; i < plan.size(); ++i) {
            if (state[i] != waiting) continue;
            if (!task(folder, plan[i].material, error)) return false;
            state[i] = done;
        }
        return true;
    }
    for (;;) {
        for (size_t i = 0; i < plan.size() && !failed_; ++i) {
            if (static_cast<int>(children_.size()) >= jobs) break;
            if (ready(i)) start(i, error);
        }
        // No child is left and the loop above started none, so nothing more can become ready.
        if (children_.empty()) break;
        wait_one(error);
    }
    return !failed_;
}

}  // namespace egdb
