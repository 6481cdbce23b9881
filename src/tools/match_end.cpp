// Counting the games of a match and printing its end.
#include "tools/match_end.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/match_report.h"

namespace tools {

namespace {

// A's half-points in game n: 2 for a win, 1 for a draw, 0 for a loss.
int a_half_points(int n, const GameOutcome& g) {
    if (g.result == GameResult::draw) return 1;
    // A scores 2 when "Black won" and "A had Black" agree, both true or both false. In game 2 A
    // has White, so white_wins gives false == false and 2 points. A fault would read here as a win
    // for White, so count_game keeps faults out.
    return (g.result == GameResult::black_wins) == a_plays_black(n) ? 2 : 0;
}

}  // namespace

bool a_plays_black(int n) {
    return (n - 1) % 2 == 0;
}

void count_game(MatchEnd& e, int n, const GameOutcome& g) {
    if (g.result == GameResult::fault) {
        tally_fault(e.tally);
        e.faults.push_back("game " + std::to_string(n) + ": " + g.reason);
    } else {
        tally_game(e.tally, n, a_half_points(n, g));
    }
}

bool sprt_decided(const MatchOptions& o, const MatchTally& t) {
    if (!o.sprt) return false;
    const double llr = tally_llr(t, o.elo0, o.elo1);
    return sprt_verdict(llr, sprt_bounds(o.alpha, o.beta)) != SprtVerdict::undecided;
}

void print_end(const MatchOptions& o, const MatchEnd& e, bool stopped, bool terminal) {
    if (terminal) show_line("", true);
    if (!e.faults.empty()) {
        std::printf("faults: %d\n", e.tally.faults);
        for (const std::string& f : e.faults) std::printf("  %s\n", f.c_str());
    }
    // Only the count of games done and the planned total go into the suffix; it ends whichever
    // line comes last, the result or "no game scored".
    const std::string suffix = stopped ? " (stopped after " + std::to_string(e.tally.done()) +
                                             " of " + std::to_string(o.games) + " games)"
                                       : "";
    // A match of nothing but faults has listed them above and leaves here, before the lines that
    // need a score.
    if (e.tally.score.games() == 0) {
        std::printf("no game scored%s\n", suffix.c_str());
        return;
    }
    std::printf("%s", score_lines(e.tally).c_str());
    if (o.sprt) std::printf("%s\n", sprt_line(e.tally, o.elo0, o.elo1, o.alpha, o.beta).c_str());
    std::printf("%s%s\n", result_line(e.tally.score).c_str(), suffix.c_str());
}

int end_status(const MatchEnd& e, bool output_lost, int signal) {
    // The order ranks the causes: lost output hides a signal, and a signal hides faults. SIGINT,
    // signal 2, gives 130.
    if (output_lost) return 2;
    if (signal != 0) return 128 + signal;
    return e.tally.faults > 0 || e.tally.score.games() == 0 ? 1 : 0;
}

bool stdout_written() {
    // The flush brings out a write error still waiting in the buffer; ferror catches one from an
    // earlier print that a clean flush would not show.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    std::fprintf(stderr, "tavro match: cannot write standard output: %s\n", std::strerror(errno));
    return false;
}

}  // namespace tools
