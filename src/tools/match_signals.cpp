// Catching the signals that stop a match.
#include "tools/match_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace tools {

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int HANDLED = sizeof STOP_SIGNALS / sizeof STOP_SIGNALS[0];

// The type that a handler may write while the program reads it.
volatile sig_atomic_t caught = 0;
int wake_pipe[2] = {-1, -1};
struct sigaction previous[HANDLED];
struct sigaction previous_pipe;

void on_stop_signal(int signal) {
    // Later signals do not replace the first, but still write to the pipe.
    if (caught == 0) caught = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wake_pipe[1], &byte, 1);  // full: already awake
}

void close_pipe() {
    for (int& fd : wake_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

bool open_pipe() {
    if (pipe(wake_pipe) != 0) return false;
    for (const int fd : wake_pipe) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        // Non-blocking, so that a full pipe cannot hang the handler.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

}  // namespace

bool catch_stop_signals() {
    caught = 0;
    // The pipe comes before the handlers, which write to it as soon as a signal arrives.
    if (!open_pipe()) return false;
    struct sigaction action = {};
    action.sa_handler = on_stop_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int k = 0; k < HANDLED; ++k) {
        sigaction(STOP_SIGNALS[k], &action, &previous[k]);
        // An ignored one stays ignored: nohup's SIGHUP, a script's SIGINT in the background.
        if (previous[k].sa_handler == SIG_IGN) sigaction(STOP_SIGNALS[k], &previous[k], nullptr);
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_pipe);
    return true;
}

void release_stop_signals() {
    // Without a pipe there are no saved handlers to put back, so a second call does nothing.
    if (wake_pipe[0] < 0) return;
    // The handlers go back before the pipe closes; otherwise a late signal would write to a closed
    // descriptor.
    for (int k = 0; k < HANDLED; ++k) sigaction(STOP_SIGNALS[k], &previous[k], nullptr);
    sigaction(SIGPIPE, &previous_pipe, nullptr);
    close_pipe();
}

int stop_signal_fd() {
    return wake_pipe[0];
}

// Keeps its value after release_stop_signals, until the next catch_stop_signals clears it.
int caught_stop_signal() {
    return caught;
}

}  // namespace tools
