// Forked workers, one game each. The parent keeps `jobs` spawners, each a
// copy of the prepared engine that never plays: a spawner forks one child
// per game it is given, collects the child's answer and how it ended, and
// passes both on. So the forking is spread over the cores, and every game
// starts from the same untouched state.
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

struct Spawner {
    pid_t pid = 0;
    int command_fd = -1;  // game numbers to it
    int report_fd = -1;   // framed reports from it
    int game = 0;         // the game it plays now, 0 when idle
    std::string input;    // bytes of reports not yet complete
};

bool write_all(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string read_to_end(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

// How a game's child ended, with what it wrote.
WorkerReport judge(int status, const std::string& text) {
    WorkerReport r;
    const std::string end = ANSWER_END;
    const bool whole = text.size() >= end.size() &&
                       text.compare(text.size() - end.size(), end.size(), end) == 0;
    if (WIFSIGNALED(status)) {
        r.fault = "killed by signal " + std::to_string(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.fault = "exit status " + std::to_string(WEXITSTATUS(status));
    } else if (!whole) {
        r.fault = "answer cut off";
    } else {
        r.ok = true;
        r.text = text.substr(0, text.size() - end.size());
    }
    return r;
}

// In a spawner: one game in a child of its own.
WorkerReport play_one(int game, const std::function<std::string(int)>& work, int keep_out[2]) {
    int fds[2];
    WorkerReport r;
    if (pipe(fds) != 0) {
        r.fault = std::string("cannot start a worker: ") + std::strerror(errno);
        return r;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        close(keep_out[0]);
        close(keep_out[1]);
        const std::string answer = work(game) + ANSWER_END;
        write_all(fds[1], answer.data(), answer.size());
        _exit(0);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        r.fault = std::string("cannot start a worker: ") + std::strerror(errno);
        return r;
    }
    const std::string text = read_to_end(fds[0]);
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return judge(status, text);
}

// A report on the pipe: "GAME ok|fault LENGTH\n" and LENGTH bytes.
[[noreturn]] void run_spawner(int command_fd, int report_fd,
                              const std::function<std::string(int)>& work) {
    int keep_out[2] = {command_fd, report_fd};
    for (int game = 0;;) {
        ssize_t n = read(command_fd, &game, sizeof game);
        if (n < 0 && errno == EINTR) continue;
        if (n != sizeof game) _exit(0);
        const WorkerReport r = play_one(game, work, keep_out);
        const std::string& body = r.ok ? r.text : r.fault;
        const std::string head = std::to_string(game) + (r.ok ? " ok " : " fault ") +
                                 std::to_string(body.size()) + "\n";
        if (!write_all(report_fd, head.data(), head.size()) ||
            !write_all(report_fd, body.data(), body.size()))
            _exit(0);
    }
}

bool start_spawner(const std::function<std::string(int)>& work,
                   const std::vector<Spawner>& others, Spawner& s) {
    int commands[2];
    int reports[2];
    if (pipe(commands) != 0) return false;
    if (pipe(reports) != 0) {
        close(commands[0]);
        close(commands[1]);
        return false;
    }
    std::fflush(nullptr);  // nothing buffered may be written twice
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // its game goes down with it when the match stops early
        close(commands[1]);
        close(reports[0]);
        for (const Spawner& o : others) {
            close(o.command_fd);
            close(o.report_fd);
        }
        run_spawner(commands[0], reports[1], work);
    }
    close(commands[0]);
    close(reports[1]);
    if (pid < 0) {
        close(commands[1]);
        close(reports[0]);
        return false;
    }
    setpgid(pid, pid);
    s = Spawner{pid, commands[1], reports[0], 0, {}};
    return true;
}

// Takes the complete report out of the spawner's input, if there is one.
bool take_report(Spawner& s, int& game, WorkerReport& r) {
    const size_t eol = s.input.find('\n');
    if (eol == std::string::npos) return false;
    char kind[8] = {};
    size_t length = 0;
    if (std::sscanf(s.input.c_str(), "%d %7s %zu", &game, kind, &length) != 3) return false;
    if (s.input.size() < eol + 1 + length) return false;
    const std::string body = s.input.substr(eol + 1, length);
    s.input.erase(0, eol + 1 + length);
    r = WorkerReport{};
    r.ok = std::strcmp(kind, "ok") == 0;
    (r.ok ? r.text : r.fault) = body;
    return true;
}

void stop_spawners(std::vector<Spawner>& spawners, bool kill_games) {
    for (Spawner& s : spawners) {
        if (kill_games) kill(-s.pid, SIGKILL);
        close(s.command_fd);
        close(s.report_fd);
        int status = 0;
        while (waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    spawners.clear();
}

// A spawner that closed its pipe (it died): its game is a fault.
void lose_spawner(std::vector<Spawner>& spawners, size_t k, std::map<int, WorkerReport>& waiting) {
    Spawner& s = spawners[k];
    if (s.game != 0) {
        WorkerReport lost;
        lost.fault = "worker lost";
        waiting[s.game] = lost;
    }
    close(s.command_fd);
    close(s.report_fd);
    int status = 0;
    while (waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
    }
    spawners.erase(spawners.begin() + static_cast<long>(k));
}

}  // namespace

void run_pool(int games, int jobs, const std::function<std::string(int)>& work,
              const std::function<bool(int, const WorkerReport&)>& done) {
    std::vector<Spawner> spawners;
    std::map<int, WorkerReport> waiting;  // finished ahead of their turn
    int next_game = 1;
    int next_report = 1;
    for (int k = 0; k < jobs && k < games; ++k) {
        Spawner s;
        if (start_spawner(work, spawners, s)) spawners.push_back(s);
    }
    if (spawners.empty()) {
        WorkerReport r;
        r.fault = std::string("cannot start a worker: ") + std::strerror(errno);
        for (int n = 1; n <= games && done(n, r); ++n) {
        }
        return;
    }
    while (next_report <= games) {
        for (Spawner& s : spawners) {
            if (s.game != 0 || next_game > games) continue;
            s.game = next_game++;
            write_all(s.command_fd, &s.game, sizeof s.game);
        }
        std::vector<pollfd> fds;
        for (const Spawner& s : spawners) fds.push_back({s.report_fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (size_t k = fds.size(); k-- > 0;) {
            if (fds[k].revents == 0) continue;
            Spawner& s = spawners[k];
            char buffer[65536];
            const ssize_t n = read(s.report_fd, buffer, sizeof buffer);
            if (n < 0) continue;  // interrupted: poll again
            s.input.append(buffer, static_cast<size_t>(n));
            int game = 0;
            WorkerReport r;
            while (take_report(s, game, r)) {
                waiting[game] = r;
                s.game = 0;
            }
            if (n == 0) lose_spawner(spawners, k, waiting);
        }
        if (spawners.empty()) {  // every spawner gone: the rest cannot be played
            WorkerReport lost;
            lost.fault = "worker lost";
            while (next_game <= games) waiting[next_game++] = lost;
        }
        for (auto it = waiting.find(next_report); it != waiting.end();
             it = waiting.find(next_report)) {
            const bool go_on = done(next_report, it->second);
            waiting.erase(it);
            ++next_report;
            if (!go_on) {
                stop_spawners(spawners, true);
                return;
            }
        }
    }
    stop_spawners(spawners, false);
}

}  // namespace play
