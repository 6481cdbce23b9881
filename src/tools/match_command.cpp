// `tavro match [options]`: the match from its options to its result line.
#include "tools/match_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/memory_budget.h"
#include "engine/standalone.h"
#include "engine/transposition.h"
#include "platform/platform.h"
#include "rules/board.h"
#include "tools/command_args.h"
#include "tools/match_game.h"
#include "tools/match_output.h"
#include "tools/match_pool.h"
#include "tools/match_report.h"
#include "tools/same_file.h"
#include "tools/tool_engine.h"

namespace tools {

namespace {

struct Match {
    MatchOptions options;
    std::vector<Opening> openings;  // empty: the randomised start
    engine::EngineParams base;
    MatchTally tally;
    GameFile pdn;  // its fd is -1 without --pdn
    bool terminal = false;
    int64_t start_us = 0;  // on the wall clock --movetime is measured on
    std::vector<std::string> faults;
};

constexpr const char* TOOL = "match";

// The seed-1 tables and a transposition table as the memory budget gives
// it, once, in the parent: every worker starts from this state.
bool prepare_engine(int64_t memory) {
    prepare_tool_engine(0);
    const int64_t budget = memory > 0 ? memory : platform::default_memory_budget();
    if (!console::take_table_block(console::plan_memory(static_cast<int32_t>(budget))))
        return false;
    engine::mark_trans_table_empty();  // calloc's zeros: no worker clears the whole table
    return true;
}

// The file the openings are read from, "" for the randomised start.
std::string openings_file(const MatchOptions& o) {
    if (o.random_start) return "";
    if (!o.ballots.empty()) return o.ballots;
    // The ballots fit the 8x8 game only: elsewhere the randomised start.
    return o.standard_board() ? find_ballots_file() : "";
}

// The openings, each tried once on the rules; "" or the first that fails.
std::string load_openings(Match& m) {
    const MatchOptions& o = m.options;
    const std::string file = openings_file(o);
    if (file.empty()) return "";
    const std::string why =
        o.ballots.empty() ? read_ballots(file, m.openings) : read_pdn_openings(file, m.openings);
    if (!why.empty()) return why;
    for (size_t k = 0; k < m.openings.size(); ++k) {
        const std::string bad = play_opening(m.openings[k]);
        if (!bad.empty())
            return "opening " + std::to_string(k + 1) + " (" + m.openings[k].name + "): " + bad;
    }
    return "";
}

uint16_t mixed_seed(uint32_t seed, uint32_t n) {
    uint64_t x = (uint64_t{seed} << 32 | n) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint16_t>((x ^ (x >> 31)) & 0xFFFF);
}

// A plays Black in the first game of each pair and White in the second.
bool a_plays_black(int n) {
    return (n - 1) % 2 == 0;
}

// Game n: the opening of pair (n - 1) / 2, its colours by a_plays_black.
GamePlan game_plan(const Match& m, int n) {
    const MatchOptions& o = m.options;
    GamePlan plan;
    const int pair = (n - 1) / 2;
    const bool a_black = a_plays_black(n);
    plan.number = n;
    plan.random = m.openings.empty();
    if (!plan.random) plan.opening = m.openings[static_cast<size_t>(pair) % m.openings.size()];
    plan.start_seed = mixed_seed(static_cast<uint32_t>(o.seed), static_cast<uint32_t>(2 * pair));
    plan.seed = mixed_seed(static_cast<uint32_t>(o.seed), static_cast<uint32_t>(2 * n + 1));
    plan.black = a_black ? &o.a : &o.b;
    plan.white = a_black ? &o.b : &o.a;
    plan.base = m.base;
    plan.max_plies = o.max_plies;
    plan.movetime_ms = o.movetime_ms;
    plan.pdn = !o.pdn.empty();
    plan.black_name = (a_black ? "A " : "B ") + settings_name(*plan.black);
    plan.white_name = (a_black ? "B " : "A ") + settings_name(*plan.white);
    return plan;
}

// A test can make one worker fail: TAVRO_MATCH_FAULT="N:crash" kills game
// N's worker, "N:bug" ends it with an internal error.
void injected_fault(int n) {
    const char* f = std::getenv("TAVRO_MATCH_FAULT");
    if (f == nullptr || std::atoi(f) != n) return;
    const char* kind = std::strchr(f, ':');
    if (kind != nullptr && std::strcmp(kind + 1, "crash") == 0) std::abort();
    if (kind != nullptr && std::strcmp(kind + 1, "bug") == 0) {
        std::fputs("Ply overflow!\n", stderr);
        platform::exit_program(0);
    }
}

// What the internal error wrote on stderr, its first line.
std::string first_line(std::FILE* f) {
    char line[256] = {};
    std::fflush(stderr);
    std::rewind(f);
    if (std::fgets(line, sizeof line, f) == nullptr) return "";
    line[std::strcspn(line, "\r\n")] = '\0';
    return line;
}

// In the worker: the game and its answer. stderr goes to a scratch file, so
// an internal error's message comes back with the answer.
std::string play_in_worker(const Match& m, int n) {
    std::FILE* scratch = std::tmpfile();
    if (scratch != nullptr) dup2(fileno(scratch), 2);
    GameOutcome outcome;
    try {
        injected_fault(n);
        outcome = play_game(game_plan(m, n));
    } catch (const platform::ProgramExit&) {
        outcome.result = GameResult::fault;
        outcome.reason = scratch ? first_line(scratch) : "";
        if (outcome.reason.empty()) outcome.reason = "internal error";
    }
    return outcome_text(outcome);
}

// A's half-points in game n: 2 for a win, 1 for a draw, 0 for a loss.
int a_half_points(int n, const GameOutcome& g) {
    if (g.result == GameResult::draw) return 1;
    return (g.result == GameResult::black_wins) == a_plays_black(n) ? 2 : 0;
}

bool game_done(Match& m, int n, const WorkerReport& r) {
    if (!r.lost.empty())
        show_line("game " + std::to_string(n) + " played again: " + r.lost, m.terminal);
    GameOutcome g;
    if (!r.ok || !parse_outcome(r.text, g)) {
        g.result = GameResult::fault;
        g.reason = r.ok ? "unreadable answer" : r.fault;
    }
    if (g.result == GameResult::fault) {
        tally_fault(m.tally);
        m.faults.push_back("game " + std::to_string(n) + ": " + g.reason);
        show_line("fault in game " + std::to_string(n) + ": " + g.reason, m.terminal);
    } else {
        tally_game(m.tally, n, a_half_points(n, g));
    }
    const bool written = m.pdn.fd < 0 || g.pdn.empty() || write_game(m.pdn, g.pdn);
    const double seconds = static_cast<double>(platform::clock_microseconds() - m.start_us) / 1e6;
    show_progress(progress_text(m.tally, m.options.games, seconds), m.terminal);
    // Nobody to report to (a closed pipe, a full disk): the match stops and
    // the end says why (SIGPIPE, back by then, ends a pipe's writer as usual).
    if (std::ferror(stdout)) return false;
    if (!written) {
        if (m.terminal) show_line("", true);
        std::fprintf(stderr, "tavro match: %s\n", m.pdn.error.c_str());
        return false;  // the match stops: its games could not be kept
    }
    const MatchOptions& o = m.options;
    if (!o.sprt) return true;
    const double llr = tally_llr(m.tally, o.elo0, o.elo1);
    return sprt_verdict(llr, sprt_bounds(o.alpha, o.beta)) == SprtVerdict::undecided;
}

// The faults, the SPRT and the result line; a run stopped early says after
// how many of its games.
void print_end(const Match& m, bool stopped) {
    const MatchOptions& o = m.options;
    if (m.terminal) show_line("", true);
    if (!m.faults.empty()) {
        std::printf("faults: %d\n", m.tally.faults);
        for (const std::string& f : m.faults) std::printf("  %s\n", f.c_str());
    }
    const std::string suffix = stopped ? " (stopped after " + std::to_string(m.tally.done()) +
                                             " of " + std::to_string(o.games) + " games)"
                                       : "";
    if (m.tally.score.games() == 0) {
        std::printf("no game scored%s\n", suffix.c_str());
        return;
    }
    std::printf("%s", score_lines(m.tally).c_str());
    if (o.sprt) std::printf("%s\n", sprt_line(m.tally, o.elo0, o.elo1, o.alpha, o.beta).c_str());
    std::printf("%s%s\n", result_line(m.tally.score).c_str(), suffix.c_str());
}

// 2 when output was lost, 128 + the signal that stopped the match, 1 with
// faults or no game scored, else 0.
int end_status(const Match& m, bool output_lost, int signal) {
    if (output_lost) return 2;
    if (signal != 0) return 128 + signal;
    return m.tally.faults > 0 || m.tally.score.games() == 0 ? 1 : 0;
}

// Standard output, where the result goes, checked once at the end.
bool stdout_written() {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    std::fprintf(stderr, "tavro match: cannot write standard output: %s\n", std::strerror(errno));
    return false;
}

}  // namespace

int match_command(int argc, char** argv) {
    Match m;
    MatchOptions& o = m.options;
    if (int status = parse_match_options(argc, argv, o)) return status;
    if (!prepare_engine(o.memory))
        return fail(TOOL, "--memory leaves no room for the table (Out of memory!)");
    rules::variant = rules::make_variant(o.width, o.height, o.parity, o.men, o.rule_mode);
    const std::string why = load_openings(m);
    if (!why.empty()) return fail(TOOL, why);
    m.base.book_on = o.book ? 1 : 0;
    m.base.time_per_move = 0;
    m.base.iq_level = static_cast<int16_t>(o.iq);
    m.terminal = isatty(1) != 0;
    m.tally.paired = o.games >= 2;  // games 2k - 1 and 2k: one opening, colours swapped
    const std::string input = openings_file(o);
    if (!o.pdn.empty() && !input.empty() && same_file(o.pdn, input))
        return fail(TOOL, "--pdn " + o.pdn + " is the openings file " + input +
                              ": it would be overwritten");
    if (!o.pdn.empty() && !open_game_file(m.pdn, o.pdn)) return fail(TOOL, m.pdn.error);
    std::printf("A: %s; B: %s; %d games, %d workers, %s, openings: %s\n",
                settings_name(o.a).c_str(), settings_name(o.b).c_str(), o.games, o.jobs,
                o.movetime_ms ? ("movetime " + std::to_string(o.movetime_ms) + " ms").c_str()
                              : ("iq " + std::to_string(o.iq)).c_str(),
                m.openings.empty() ? "randomised start"
                                   : (std::to_string(m.openings.size()) + " ballots").c_str());
    m.start_us = platform::clock_microseconds();
    const int signal = run_pool(
        o.games, o.jobs, [&m](int n) { return play_in_worker(m, n); },
        [&m](int n, const WorkerReport& r) { return game_done(m, n, r); });
    const bool write_failed = !m.pdn.error.empty();
    const bool cut_short = write_failed || std::ferror(stdout);
    print_end(m, signal != 0 || (cut_short && m.tally.done() < o.games));
    if (!close_game_file(m.pdn) && !write_failed)
        std::fprintf(stderr, "tavro match: %s\n", m.pdn.error.c_str());
    const bool stdout_ok = stdout_written();
    return end_status(m, !m.pdn.error.empty() || !stdout_ok, signal);
}

}  // namespace tools
