// Merging the shards of a match: their games counted in the match's order,
// as the whole run counts them.
#include "tools/match_merge.h"

#include <cstdio>

#include "tools/command_args.h"
#include "tools/match_end.h"
#include "tools/match_output.h"
#include "tools/match_report.h"
#include "tools/match_results.h"
#include "tools/same_file.h"

namespace tools {

namespace {

constexpr const char* TOOL = "match";

// The shards read and joined into the games in order; "" or why not.
std::string read_shards(const MatchOptions& given, MatchOptions& o,
                        std::vector<GameOutcome>& games) {
    std::vector<ShardResults> shards(given.merge.size());
    for (size_t k = 0; k < shards.size(); ++k) {
        const std::string why = read_results(given.merge[k], shards[k]);
        if (!why.empty()) return why;
        // Tested here because merge_shards opens the PDN file only after all the shards are read;
        // a refusal leaves that file untouched.
        if (!given.pdn.empty() && same_file(given.pdn, given.merge[k]))
            return "--pdn " + given.pdn + " is the results file " + given.merge[k] +
                   ": it would be overwritten";
    }
    // The options of the match come from the first shard, not from the command line, so
    // given.merge must name at least one file.
    if (!options_of_identity(shards.front().identity, o))
        return shards.front().path + ": damaged (its options cannot be read)";
    return join_shards(shards, o.games, games);
}

// What the whole run does not report when its SPRT stops it at game `at`:
// the games beyond, and all the games' score.
void note_games_beyond(const MatchOptions& o, const std::vector<GameOutcome>& games, int at,
                       const MatchEnd& stopped) {
    // A copy carries the count on to the last game, while the caller's tally stays where the SPRT
    // stopped it. Stopped at 120 of 200, it adds games 121 to 200.
    MatchEnd all = stopped;
    for (int n = at + 1; n <= o.games; ++n) count_game(all, n, games[static_cast<size_t>(n - 1)]);
    std::fprintf(stderr,
                 "tavro match: the SPRT decides after game %d of %d, where the whole run stops: "
                 "games %d to %d of the shards are left out\n",
                 at, o.games, at + 1, o.games);
    std::fprintf(stderr, "tavro match: all %d games: %s; %s\n", o.games,
                 sprt_line(all.tally, o.elo0, o.elo1, o.alpha, o.beta).c_str(),
                 result_line(all.tally.score).c_str());
}

}  // namespace

int merge_shards(const MatchOptions& given) {
    MatchOptions o;
    std::vector<GameOutcome> games;
    const std::string why = read_shards(given, o, games);
    if (!why.empty()) return fail(TOOL, why);
    GameFile pdn;
    if (!given.pdn.empty() && !open_game_file(pdn, given.pdn)) return fail(TOOL, pdn.error);
    MatchEnd e;
    // Set before the first game is counted; a match of a single game has no pair.
    e.tally.paired = o.games >= 2;
    int decided_at = 0;
    for (int n = 1; n <= o.games; ++n) {
        const GameOutcome& g = games[static_cast<size_t>(n - 1)];
        // Counted before its PDN is written, so a game whose write fails is still in the score.
        count_game(e, n, g);
        if (pdn.fd >= 0 && !g.pdn.empty() && !write_game(pdn, g.pdn)) {
            std::fprintf(stderr, "tavro match: %s\n", pdn.error.c_str());
            break;
        }
        // Tested after every game in match order, so that the stop falls on the first game that
        // decides.
        if (sprt_decided(o, e.tally)) {
            decided_at = n;
            break;
        }
    }
    // Kept before the file is closed, so that the message printed in the loop is not printed again
    // below.
    const bool write_failed = !pdn.error.empty();
    // Only a failed write is shown as stopped early; a stop by the SPRT is the match's proper end
    // and gets no suffix.
    print_end(o, e, write_failed && e.tally.done() < o.games, false);
    if (decided_at != 0 && decided_at < o.games) note_games_beyond(o, games, decided_at, e);
    if (!close_game_file(pdn) && !write_failed)
        std::fprintf(stderr, "tavro match: %s\n", pdn.error.c_str());
    // Checked after the last print; either a PDN error or lost standard output then makes the
    // status 2.
    const bool stdout_ok = stdout_written();
    return end_status(e, !pdn.error.empty() || !stdout_ok, 0);
}

}  // namespace tools
