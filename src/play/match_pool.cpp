// Forked workers, one game each, with their answers read through pipes.
#include "play/match_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace play {

namespace {

// The last line of every answer: a worker cut off before it is a fault.
constexpr const char* ANSWER_END = "end\n";

struct Worker {
    pid_t pid = 0;
    int fd = -1;
    int game = 0;
    std::string text;
};

void write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

[[noreturn]] void run_child(int fd, int game, const std::function<std::string(int)>& work) {
    write_all(fd, work(game) + ANSWER_END);
    close(fd);
    _exit(0);
}

bool start_worker(int game, const std::function<std::string(int)>& work,
                  const std::vector<Worker>& running, Worker& w) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);  // nothing buffered may be written twice
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        for (const Worker& other : running) close(other.fd);
        run_child(fds[1], game, work);
    }
    close(fds[1]);
    w = Worker{pid, fds[0], game, {}};
    return true;
}

// Reads what is there; true when the worker has closed its end.
bool read_some(Worker& w) {
    char buffer[4096];
    const ssize_t n = read(w.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return false;
    if (n > 0) {
        w.text.append(buffer, static_cast<size_t>(n));
        return false;
    }
    return true;
}

WorkerReport finish(Worker& w) {
    close(w.fd);
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    WorkerReport r;
    const std::string end = ANSWER_END;
    const bool whole = w.text.size() >= end.size() &&
                       w.text.compare(w.text.size() - end.size(), end.size(), end) == 0;
    if (WIFSIGNALED(status)) {
        r.fault = "killed by signal " + std::to_string(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.fault = "exit status " + std::to_string(WEXITSTATUS(status));
    } else if (!whole) {
        r.fault = "answer cut off";
    } else {
        r.ok = true;
        r.text = w.text.substr(0, w.text.size() - end.size());
    }
    return r;
}

void stop_all(std::vector<Worker>& running) {
    for (Worker& w : running) {
        kill(w.pid, SIGKILL);
        finish(w);
    }
    running.clear();
}

}  // namespace

void run_pool(int games, int jobs, const std::function<std::string(int)>& work,
              const std::function<bool(int, const WorkerReport&)>& done) {
    std::vector<Worker> running;
    std::map<int, WorkerReport> waiting;  // finished ahead of their turn
    int next_game = 1;
    int next_report = 1;
    while (next_report <= games) {
        while (static_cast<int>(running.size()) < jobs && next_game <= games) {
            Worker w;
            if (!start_worker(next_game, work, running, w)) {
                WorkerReport r;
                r.fault = std::string("cannot start a worker: ") + std::strerror(errno);
                waiting[next_game++] = r;
                continue;
            }
            running.push_back(w);
            ++next_game;
        }
        std::vector<pollfd> fds;
        for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
        if (!fds.empty() && poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (size_t k = fds.size(); k-- > 0;) {
            if (fds[k].revents == 0 || !read_some(running[k])) continue;
            waiting[running[k].game] = finish(running[k]);
            running.erase(running.begin() + static_cast<long>(k));
        }
        for (auto it = waiting.find(next_report); it != waiting.end();
             it = waiting.find(next_report)) {
            const bool go_on = done(next_report, it->second);
            waiting.erase(it);
            ++next_report;
            if (!go_on) {
                stop_all(running);
                return;
            }
        }
    }
    stop_all(running);
}

}  // namespace play
