// The signals that stop a match (SIGINT, SIGTERM, SIGHUP): caught while the
// workers run, so that the runner can end every worker and report the games
// played before it exits; a pipe made readable by the handler lets the
// runner's poll see them without a race.
#pragma once

namespace tools {

// Catches the stop signals from now on (those ignored when the program
// started stay ignored, as nohup asks) and ignores SIGPIPE (a worker that is
// gone shows as a failed write). Returns false when the pipe cannot be made.
bool catch_stop_signals();

// Puts back the handlers there were before and closes the pipe; a forked
// worker does it first.
void release_stop_signals();

// The pipe's read end to poll, -1 while not catching.
int stop_signal_fd();

// The first stop signal caught, 0 for none.
int caught_stop_signal();

}  // namespace tools
