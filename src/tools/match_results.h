// The results file of one shard of a match: a versioned text file, one
// record a line, that names the options deciding the match's games (so a
// merge refuses the shards of another match), the shard, each game's
// result and PDN, and ends with the count of its games and a checksum.
// It is written to a scratch name and renamed when whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/match_game.h"
#include "tools/match_options.h"
#include "tools/match_output.h"

namespace tools {

// The first line of every results file.
constexpr const char* RESULTS_MAGIC = "tavro match results";
constexpr int RESULTS_VERSION = 1;

// What decides the games of a match, one "KEY VALUE" text each: the
// program, the settings, the time, the games, the seed, the openings (the
// count and a checksum of their file), the book, the ply limit, the board,
// the memory and the SPRT. `openings_text` is the openings file's content.
std::vector<std::string> match_identity(const MatchOptions& o, size_t openings,
                                        const std::string& openings_text);

// The number of games and the SPRT back from an identity (what a merge
// needs of the options); false when one is missing or unreadable.
bool options_of_identity(const std::vector<std::string>& identity, MatchOptions& o);

struct ResultsFile {
    std::string temp;  // the scratch name it is written under
    GameFile out;      // its path is the final name, which the messages give
    uint64_t hash = 0;
    int games = 0;
};

// Starts the file of shard k of n; false with f.out.error set.
bool create_results(ResultsFile& f, const std::string& path,
                    const std::vector<std::string>& identity, int k, int n);
// Adds game n; false with f.out.error set.
bool add_result(ResultsFile& f, int n, const GameOutcome& g);
// The end line, the flush to the disk and the rename; false with
// f.out.error set, the scratch file then removed.
bool finish_results(ResultsFile& f);
// Removes the scratch file of a shard that did not finish.
void drop_results(ResultsFile& f);

struct ShardGame {
    int number = 0;
    GameOutcome outcome;
};

struct ShardResults {
    std::string path;
    std::vector<std::string> identity;
    int shard = 0;  // K of K/N
    int shards = 0;
    std::vector<ShardGame> games;
};

// Reads one results file; "" or why it cannot serve, for one line.
std::string read_results(const std::string& path, ShardResults& r);

// The games of all shards of one match in their order, after checking
// that the shards are of one match, each there once and whole; "" or why
// they do not make one match, for one line.
std::string join_shards(const std::vector<ShardResults>& shards, int games,
                        std::vector<GameOutcome>& out);

}  // namespace tools
