// `tavro match [options]`: the match from its options to its result line.
#include "tools/match_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "console/memory_budget.h"
#include "engine/standalone.h"
#include "engine/transposition.h"
#include "platform/platform.h"
#include "rules/board.h"
#include "tools/command_args.h"
#include "tools/match_end.h"
#include "tools/match_game.h"
#include "tools/match_merge.h"
#include "tools/match_output.h"
#include "tools/match_pool.h"
#include "tools/match_report.h"
#include "tools/match_results.h"
#include "tools/same_file.h"
#include "tools/tool_engine.h"

namespace tools {

namespace {

struct Match {
    MatchOptions options;
    std::vector<Opening> openings;  // empty: the randomised start
    engine::EngineParams base;
    MatchEnd end;
    GameFile pdn;         // its fd is -1 without --pdn
    ResultsFile results;  // a shard's, its fd -1 otherwise
    bool terminal = false;
    int64_t start_us = 0;  // on the wall clock --movetime is measured on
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
    plan.pdn = !o.pdn.empty() || o.shard != 0;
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

// The games a run plays: all, or those of its shard.
int games_played(const MatchOptions& o) {
    if (o.shard == 0) return o.games;
    return o.shard > o.games ? 0 : (o.games - o.shard) / o.shards + 1;
}

// The match's number of the run's i-th game.
int game_number(const MatchOptions& o, int i) {
    return o.shard == 0 ? i : o.shard + (i - 1) * o.shards;
}

// The game kept where the run keeps its games: the --pdn file, a shard's
// results; false when it could not be.
bool keep_game(Match& m, int n, const GameOutcome& g) {
    if (m.results.out.fd >= 0) return add_result(m.results, n, g);
    return m.pdn.fd < 0 || g.pdn.empty() || write_game(m.pdn, g.pdn);
}

bool game_done(Match& m, int i, const WorkerReport& r) {
    const int n = game_number(m.options, i);
    if (!r.lost.empty())
        show_line("game " + std::to_string(n) + " played again: " + r.lost, m.terminal);
    GameOutcome g;
    if (!r.ok || !parse_outcome(r.text, g)) {
        g.result = GameResult::fault;
        g.reason = r.ok ? "unreadable answer" : r.fault;
    }
    count_game(m.end, n, g);
    if (g.result == GameResult::fault)
        show_line("fault in game " + std::to_string(n) + ": " + g.reason, m.terminal);
    const bool written = keep_game(m, n, g);
    const double seconds = static_cast<double>(platform::clock_microseconds() - m.start_us) / 1e6;
    show_progress(progress_text(m.end.tally, games_played(m.options), seconds), m.terminal);
    // Nobody to report to (a closed pipe, a full disk): the match stops and
    // the end says why (SIGPIPE, back by then, ends a pipe's writer as usual).
    if (std::ferror(stdout)) return false;
    if (!written) {
        if (m.terminal) show_line("", true);
        const GameFile& f = m.results.out.fd >= 0 ? m.results.out : m.pdn;
        std::fprintf(stderr, "tavro match: %s\n", f.error.c_str());
        return false;  // the match stops: its games could not be kept
    }
    // A shard plays all its games: the SPRT is the merge's.
    return m.options.shard != 0 || !sprt_decided(m.options, m.end.tally);
}

// The openings file's content, which a shard's results name by checksum.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line: the settings, the games, the workers, the time, the openings.
void print_head(const Match& m) {
    const MatchOptions& o = m.options;
    const std::string games =
        o.shard == 0
            ? std::to_string(o.games) + " games"
            : "shard " + std::to_string(o.shard) + "/" + std::to_string(o.shards) + ": " +
                  std::to_string(games_played(o)) + " of " + std::to_string(o.games) + " games";
    std::printf("A: %s; B: %s; %s, %d workers, %s, openings: %s\n", settings_name(o.a).c_str(),
                settings_name(o.b).c_str(), games.c_str(), o.jobs,
                o.movetime_ms ? ("movetime " + std::to_string(o.movetime_ms) + " ms").c_str()
                              : ("iq " + std::to_string(o.iq)).c_str(),
                m.openings.empty() ? "randomised start"
                                   : (std::to_string(m.openings.size()) + " ballots").c_str());
}

// A shard's end: its faults and where its games are, or that it kept none.
// 2 when the results could not be written, 128 + a stop signal, else 0
// (faults are the merge's to count).
int shard_end(Match& m, int signal) {
    const MatchOptions& o = m.options;
    if (m.terminal) show_line("", true);
    for (const std::string& f : m.end.faults) std::printf("fault: %s\n", f.c_str());
    const std::string name = "shard " + std::to_string(o.shard) + "/" + std::to_string(o.shards);
    const bool whole = signal == 0 && m.results.out.error.empty() && !std::ferror(stdout) &&
                       m.end.tally.done() == games_played(o);
    if (!whole || !finish_results(m.results)) {
        drop_results(m.results);
        // A write that failed during the games was reported there.
        if (whole) std::fprintf(stderr, "tavro match: %s\n", m.results.out.error.c_str());
        std::printf("%s: stopped after %d of %d games, no results kept\n", name.c_str(),
                    m.end.tally.done(), games_played(o));
        const bool stdout_ok = stdout_written();
        return signal != 0 && stdout_ok ? 128 + signal : 2;
    }
    const MatchScore& s = m.end.tally.score;
    std::printf("%s: %d games (A wins %d, draws %d, B wins %d, faults %d) kept in %s\n",
                name.c_str(), games_played(o), s.wins, s.draws, s.losses, m.end.tally.faults,
                o.results.c_str());
    return stdout_written() ? 0 : 2;
}

// The run's own end: the end lines, the --pdn file closed.
int match_end(Match& m, int signal) {
    const MatchOptions& o = m.options;
    const bool write_failed = !m.pdn.error.empty();
    const bool cut_short = write_failed || std::ferror(stdout);
    print_end(o, m.end, signal != 0 || (cut_short && m.end.tally.done() < o.games), m.terminal);
    if (!close_game_file(m.pdn) && !write_failed)
        std::fprintf(stderr, "tavro match: %s\n", m.pdn.error.c_str());
    const bool stdout_ok = stdout_written();
    return end_status(m.end, !m.pdn.error.empty() || !stdout_ok, signal);
}

// Where the run keeps its games, opened before the first: "" or why not.
std::string open_outputs(Match& m) {
    const MatchOptions& o = m.options;
    const std::string input = openings_file(o);
    const std::string& out = o.shard != 0 ? o.results : o.pdn;
    const char* option = o.shard != 0 ? "--results " : "--pdn ";
    if (!out.empty() && !input.empty() && same_file(out, input))
        return option + out + " is the openings file " + input + ": it would be overwritten";
    if (o.shard != 0) {
        const std::vector<std::string> id =
            match_identity(o, m.openings.size(), input.empty() ? "" : file_text(input));
        if (!create_results(m.results, o.results, id, o.shard, o.shards))
            return m.results.out.error;
    } else if (!o.pdn.empty() && !open_game_file(m.pdn, o.pdn)) {
        return m.pdn.error;
    }
    return "";
}

}  // namespace

int match_command(int argc, char** argv) {
    Match m;
    MatchOptions& o = m.options;
    if (int status = parse_match_options(argc, argv, o)) return status;
    if (!o.merge.empty()) return merge_shards(o);
    if (!prepare_engine(o.memory))
        return fail(TOOL, "--memory leaves no room for the table (Out of memory!)");
    rules::variant = rules::make_variant(o.width, o.height, o.parity, o.men, o.rule_mode);
    const std::string why = load_openings(m);
    if (!why.empty()) return fail(TOOL, why);
    m.base.book_on = o.book ? 1 : 0;
    m.base.time_per_move = 0;
    m.base.iq_level = static_cast<int16_t>(o.iq);
    m.terminal = isatty(1) != 0;
    m.end.tally.paired = o.games >= 2;  // games 2k - 1 and 2k: one opening, colours swapped
    const std::string refused = open_outputs(m);
    if (!refused.empty()) return fail(TOOL, refused);
    print_head(m);
    m.start_us = platform::clock_microseconds();
    const int signal = run_pool(
        games_played(o), o.jobs,
        [&m](int i) { return play_in_worker(m, game_number(m.options, i)); },
        [&m](int i, const WorkerReport& r) { return game_done(m, i, r); });
    return o.shard != 0 ? shard_end(m, signal) : match_end(m, signal);
}

}  // namespace tools
