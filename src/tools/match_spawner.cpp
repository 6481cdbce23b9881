// The spawners of the match pool and the child each game is played in.
#include "tools/match_spawner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/match_signals.h"

namespace tools {

namespace {

// The last line of every answer: a worker cut off before it is a fault.
constexpr const char* ANSWER_END = "end\n";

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

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// In a child just forked: it is killed when its parent dies, so no game
// outlives its spawner and no spawner the runner, however they end.
void die_with_parent(pid_t parent) {
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    if (getppid() != parent) _exit(0);  // the parent died before the line above
}

std::string ending(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// How a game's child ended, with what it wrote.
SpawnerReport judge(int status, const std::string& text) {
    SpawnerReport r;
    const std::string end = ANSWER_END;
    const bool whole =
        text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    if (WIFSIGNALED(status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.body = ending(status);
        // Only something outside kills with SIGKILL (a user, the OOM killer): no fault of the game.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) r.kind = ReportKind::lost;
    } else if (!whole) {
        r.body = "answer cut off";
    } else {
        r.kind = ReportKind::ok;
        r.body = text.substr(0, text.size() - end.size());
    }
    return r;
}

// In a spawner: one game in a child of its own.
SpawnerReport play_one(int game, const std::function<std::string(int)>& work, int keep_out[2]) {
    int fds[2];
    SpawnerReport r;
    if (pipe(fds) != 0) {
        r.body = std::string("cannot start a worker: ") + std::strerror(errno);
        return r;
    }
    const pid_t spawner = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        die_with_parent(spawner);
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
        r.body = std::string("cannot start a worker: ") + std::strerror(errno);
        return r;
    }
    const std::string text = read_to_end(fds[0]);
    close(fds[0]);
    return judge(wait_for(pid), text);
}

// A report on the pipe: "GAME KIND LENGTH\n" and LENGTH bytes.
[[noreturn]] void run_spawner(int command_fd, int report_fd,
                              const std::function<std::string(int)>& work) {
    int keep_out[2] = {command_fd, report_fd};
    for (int game = 0;;) {
        ssize_t n = read(command_fd, &game, sizeof game);
        if (n < 0 && errno == EINTR) continue;
        if (n != sizeof game) _exit(0);
        SpawnerReport r = play_one(game, work, keep_out);
        const std::string head = std::to_string(game) + " " + static_cast<char>(r.kind) + " " +
                                 std::to_string(r.body.size()) + "\n";
        if (!write_all(report_fd, head.data(), head.size()) ||
            !write_all(report_fd, r.body.data(), r.body.size()))
            _exit(0);
    }
}

}  // namespace

std::string start_spawner(const std::function<std::string(int)>& work,
                          const std::vector<Spawner>& others, Spawner& s) {
    int commands[2];
    int reports[2];
    s = Spawner{};
    if (pipe(commands) != 0) return std::strerror(errno);
    if (pipe(reports) != 0) {
        const int error = errno;
        close(commands[0]);
        close(commands[1]);
        return std::strerror(error);
    }
    std::fflush(nullptr);  // nothing buffered may be written twice
    const pid_t runner = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // its game goes down with it when the match stops early
        release_stop_signals();
        die_with_parent(runner);
        close(commands[1]);
        close(reports[0]);
        for (const Spawner& o : others) {
            if (o.command_fd >= 0) close(o.command_fd);
            if (o.report_fd >= 0) close(o.report_fd);
        }
        run_spawner(commands[0], reports[1], work);
    }
    const int error = errno;
    close(commands[0]);
    close(reports[1]);
    if (pid < 0) {
        close(commands[1]);
        close(reports[0]);
        return std::strerror(error);
    }
    setpgid(pid, pid);
    s = Spawner{pid, commands[1], reports[0], 0, {}};
    return "";
}

void send_game(Spawner& s, int game) {
    s.game = game;
    // A spawner gone fails the write (SIGPIPE is ignored) and shows as its pipe's end.
    write_all(s.command_fd, &game, sizeof game);
}

bool take_report(Spawner& s, SpawnerReport& r) {
    const size_t eol = s.input.find('\n');
    if (eol == std::string::npos) return false;
    char kind = 0;
    size_t length = 0;
    if (std::sscanf(s.input.c_str(), "%d %c %zu", &r.game, &kind, &length) != 3) return false;
    if (s.input.size() < eol + 1 + length) return false;
    r.kind = static_cast<ReportKind>(kind);
    r.body = s.input.substr(eol + 1, length);
    s.input.erase(0, eol + 1 + length);
    return true;
}

std::string end_spawner(Spawner& s, bool kill_it) {
    if (kill_it) kill(-s.pid, SIGKILL);  // before the reaping: the group's number is still its
    close(s.command_fd);
    close(s.report_fd);
    const std::string how = ending(wait_for(s.pid));
    // Its game, when the spawner died before it, is now a child of this
    // process (which adopts orphans while the pool runs): reaped here.
    while (waitpid(-s.pid, nullptr, 0) > 0 || errno == EINTR) {
    }
    s = Spawner{};
    return how;
}

}  // namespace tools
