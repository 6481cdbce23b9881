// The command line of `tavro match`: the two settings, the time per move,
// the number of games and workers, the openings, the variant, the output
// the stopping rule, and the parts of a match run apart (its shards) and
// their merge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// One engine parameter as the "/" editor would set it.
struct ParameterValue {
    char letter = 0;  // a capital
    int16_t value = 0;
};

// The settings one engine plays with: its --a or --b text and what it says.
struct SideSettings {
    std::string text;  // as given, "" for the defaults
    std::vector<ParameterValue> values;
    bool master = false;  // --a-engine / --b-engine master: the master engine plays
};

struct MatchOptions {
    SideSettings a;
    SideSettings b;
    // The defaults of the command line are in its option table.
    int iq = 0;           // fixed depth per move, when movetime_ms is 0
    int movetime_ms = 0;  // wall time per move, in milliseconds
    bool fixed = false;   // --iq was given
    bool timed = false;   // --movetime was given
    int games = 0;
    int jobs = 0;  // the machine's cores unless --jobs says
    int seed = 0;
    std::string ballots;  // a PDN file of openings, "" for the built-in ballots
    bool random_start = false;
    bool book = false;
    int max_plies = 0;
    int width = 0;
    int height = 0;
    int parity = 0;
    int men = 0;  // -1: the variant's default
    int rule_mode = 0;
    int64_t memory = 0;  // the memory budget of each worker, 0 for the default
    std::string pdn;     // every game written here, "" for none
    bool sprt = false;
    double elo0 = 0;
    double elo1 = 0;
    double alpha = 0.05;
    double beta = 0.05;
    int shard = 0;                   // K of --shard K/N: games K, K + N, ...; 0 for the whole match
    int shards = 0;                  // N
    std::string results;             // the shard's results file
    std::vector<std::string> merge;  // the results files of --merge

    // The 8x8 game with 12 men on the usual squares: the one the ballots fit.
    bool standard_board() const;
};

// `tavro match --help`: the usage and each option.
const char* match_help();

// Reads argv[2..] into o, from the defaults. Returns 0, or 2 after one line
// on stderr.
int parse_match_options(int argc, char** argv, MatchOptions& o);

// Reads "L=V,L=V" (either case, blanks allowed around the parts) into s:
// letters the editor sets, values it can type (-999..9999) and within its
// bounds. T is refused: the time per move is the match's own. An empty
// text gives the defaults. Returns "" or the reason, for one line.
std::string parse_side_settings(const std::string& text, SideSettings& s);

// "I=20" or "defaults": how the settings are named in the output.
std::string settings_name(const SideSettings& s);

}  // namespace tools
