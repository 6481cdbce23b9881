// One spawner of the match pool: a forked copy of the prepared engine that
// never plays itself; for each game number it is sent it forks one child
// that plays the game, collects the child's answer and how it ended, and
// sends both back. Spawners and their games die with their parent.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace tools {

struct Spawner {
    pid_t pid = 0;        // 0: none
    int command_fd = -1;  // game numbers to it
    int report_fd = -1;   // framed reports from it
    int game = 0;         // the game it plays now, 0 when idle
    std::string input;    // bytes of reports not yet complete
};

// How one game came back from a spawner.
enum class ReportKind : char {
    ok = 'o',     // the body is the answer
    fault = 'f',  // the body says how the game's child ended
    lost = 'l',   // its child was killed with SIGKILL, from outside: play it again
};

struct SpawnerReport {
    int game = 0;
    ReportKind kind = ReportKind::fault;
    std::string body;
};

// Forks a spawner in a process group of its own into s, the others' pipe
// ends closed in it. On failure s stays empty and the reason comes back.
std::string start_spawner(const std::function<std::string(int)>& work,
                          const std::vector<Spawner>& others, Spawner& s);

// Sends it game n to play.
void send_game(Spawner& s, int game);

// Takes the next complete report out of s.input, if there is one.
bool take_report(Spawner& s, SpawnerReport& r);

// Ends the spawner (with SIGKILL to it and its game when kill, else by
// closing its pipe), reaps both and empties s. Returns how the spawner ended
// ("killed by signal 9").
std::string end_spawner(Spawner& s, bool kill);

}  // namespace tools
