// Forked workers, one game each. The parent keeps `jobs` spawners, each a
// copy of the prepared engine that never plays: a spawner forks one child
// per game it is given, collects the child's answer and how it ended, and
// passes both on. So the forking is spread over the cores, and every game
// starts from the same untouched state. A spawner lost on the way is
// replaced by a fresh one from the same state.
#include "tools/match_pool.h"

#include <poll.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <deque>
#include <map>
#include <vector>

#include "tools/match_signals.h"
#include "tools/match_spawner.h"

namespace tools {

namespace {

// Orphans (the game of a spawner that died) come to this process while the
// pool runs, to be reaped here; false puts back what was before.
void adopt_orphans(bool on) {
#ifdef __linux__
    static int before = 0;
    if (on) prctl(PR_GET_CHILD_SUBREAPER, &before);
    prctl(PR_SET_CHILD_SUBREAPER, on ? 1 : before);
#else
    (void)on;
#endif
}

class Pool {
   public:
    Pool(int games, int jobs, const std::function<std::string(int)>& work,
         const std::function<bool(int, const WorkerReport&)>& done)
        : games_(games),
          slots_(static_cast<size_t>(jobs < games ? jobs : games)),
          work_(work),
          done_(done) {}

    // Until every game is reported, done() says stop or a stop signal comes.
    int run() {
        for (Spawner& s : slots_) start(s);
        while (next_report_ <= games_) {
            if (caught_stop_signal() != 0) break;
            if (running() == 0) {
                fail_the_rest();
            } else {
                assign();
                if (!wait_for_reports()) continue;
            }
            if (!deliver()) break;
        }
        const bool early = next_report_ <= games_;
        for (Spawner& s : slots_)
            if (s.pid != 0) end_spawner(s, early);
        return early ? caught_stop_signal() : 0;
    }

   private:
    int games_;
    std::vector<Spawner> slots_;
    const std::function<std::string(int)>& work_;
    const std::function<bool(int, const WorkerReport&)>& done_;
    std::map<int, WorkerReport> waiting_;  // finished ahead of their turn
    std::deque<int> again_;                // lost games to play again, before the next new one
    std::map<int, std::string> lost_;      // how each game lost its first worker
    int next_game_ = 1;
    int next_report_ = 1;
    std::string start_error_;  // why the last spawner could not start

    bool to_assign() const { return !again_.empty() || next_game_ <= games_; }

    int running() const {
        int n = 0;
        for (const Spawner& s : slots_) n += s.pid != 0;
        return n;
    }

    void start(Spawner& s) {
        const std::string why = start_spawner(work_, slots_, s);
        if (!why.empty()) start_error_ = why;
    }

    void assign() {
        for (Spawner& s : slots_) {
            if (s.pid == 0 || s.game != 0 || !to_assign()) continue;
            int game = next_game_;
            if (!again_.empty()) {
                game = again_.front();
                again_.pop_front();
            } else {
                ++next_game_;
            }
            send_game(s, game);
        }
    }

    // No spawner left and none can be started: the rest cannot be played.
    void fail_the_rest() {
        WorkerReport r;
        r.fault = "cannot start a worker: " + start_error_;
        for (const int game : again_) waiting_[game] = r;
        again_.clear();
        while (next_game_ <= games_) waiting_[next_game_++] = r;
    }

    // A worker killed from outside: its game played again, once.
    void lose_game(int game, const std::string& how) {
        if (lost_.count(game) != 0) {
            WorkerReport r;
            r.fault = how;
            waiting_[game] = r;
            return;
        }
        lost_[game] = how;
        again_.push_front(game);
    }

    // A spawner that closed its pipe (it died): replaced while games remain.
    void lose_spawner(Spawner& s) {
        const int game = s.game;
        const std::string how = "worker lost (" + end_spawner(s, true) + ")";
        if (game != 0) lose_game(game, how);
        if (to_assign()) start(s);
    }

    void take_reports(Spawner& s) {
        SpawnerReport r;
        while (take_report(s, r)) {
            s.game = 0;
            if (r.kind == ReportKind::lost) {
                lose_game(r.game, "worker lost (" + r.body + ")");
                continue;
            }
            WorkerReport& w = waiting_[r.game];
            w.ok = r.kind == ReportKind::ok;
            (w.ok ? w.text : w.fault) = r.body;
        }
    }

    // One wait for a spawner's report or a stop signal; false after a signal.
    bool wait_for_reports() {
        std::vector<pollfd> fds;
        std::vector<Spawner*> owners;
        for (Spawner& s : slots_) {
            if (s.pid == 0) continue;
            fds.push_back({s.report_fd, POLLIN, 0});
            owners.push_back(&s);
        }
        if (stop_signal_fd() >= 0) fds.push_back({stop_signal_fd(), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            return errno == EINTR && caught_stop_signal() == 0;
        if (caught_stop_signal() != 0) return false;
        for (size_t k = 0; k < owners.size(); ++k) {
            if (fds[k].revents == 0) continue;
            Spawner& s = *owners[k];
            char buffer[65536];
            const ssize_t n = read(s.report_fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n > 0) s.input.append(buffer, static_cast<size_t>(n));
            take_reports(s);
            if (n <= 0) lose_spawner(s);
        }
        return true;
    }

    // The reports now due, in game order; false when done() says stop.
    bool deliver() {
        for (auto it = waiting_.find(next_report_); it != waiting_.end();
             it = waiting_.find(next_report_)) {
            WorkerReport r = it->second;
            waiting_.erase(it);
            const auto lost = lost_.find(next_report_);
            if (lost != lost_.end()) r.lost = lost->second;
            if (!done_(next_report_++, r)) return false;
        }
        return true;
    }
};

}  // namespace

int run_pool(int games, int jobs, const std::function<std::string(int)>& work,
             const std::function<bool(int, const WorkerReport&)>& done) {
    catch_stop_signals();
    adopt_orphans(true);
    const int signal = Pool(games, jobs, work, done).run();
    adopt_orphans(false);
    release_stop_signals();
    return signal;
}

}  // namespace tools
