// The worker pool of a match: every game in a process of its own, forked
// from the prepared engine (whose state is global), at most `jobs` at once;
// the reports handed back in the order of the games, whatever order the
// workers finish in.
#pragma once

#include <functional>
#include <string>

namespace tools {

struct WorkerReport {
    bool ok = false;    // the worker wrote its whole answer and exited normally
    std::string text;   // its answer
    std::string fault;  // otherwise: how it ended ("killed by signal 11")
    std::string lost;   // when the game was played again: how its first worker was lost
};

// Runs work(game) for games 1..games, each in a forked child whose answer
// (the returned text) comes back through a pipe. done(game, report) is
// called in game order; when it returns false the pool stops: the running
// workers are killed and their games dropped. The work may throw nothing:
// the child turns anything it throws into a fault answer itself.
// A game whose worker is lost (killed with SIGKILL, or its spawner gone) is
// played once more by a fresh worker; lost twice, it is a fault. SIGINT,
// SIGTERM and SIGHUP stop the pool as done() can. No worker outlives the
// pool, nor the process when it is killed. Returns the stop signal that
// ended the run early, else 0.
int run_pool(int games, int jobs, const std::function<std::string(int)>& work,
             const std::function<bool(int, const WorkerReport&)>& done);

}  // namespace tools
