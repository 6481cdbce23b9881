// Parsing the options of `tavro match`.
#include "tools/match_options.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/param_apply.h"
#include "engine/params.h"
#include "platform/parse_text.h"
#include "rules/board.h"
#include "tools/command_args.h"
#include "tools/option_table.h"

namespace tools {

namespace {

// Turns the words after `tavro match` into a MatchOptions, driven by one table that also supplies
// the defaults and the help text. parse_match_options first writes the defaults, then lets
// read_options walk the words, each table row naming the field or the parser function that
// receives its value. The parsers answer with "" or the reason as text, and what one option cannot
// know about another is checked only once all words are read. A merge takes a separate path, since
// its match options come from the shards.
constexpr const char* USAGE =
    "Usage: tavro match [--a L=V,...] [--b L=V,...] [--a-engine NAME]\n"
    "         [--b-engine NAME] [--iq N | --movetime S]\n"
    "         [--games N] [--jobs J] [--seed K] [--ballots FILE | --random-start]\n"
    "         [--book] [--max-plies N] [--width W] [--height H] [--parity P]\n"
    "         [--men N] [--rules normal|kamikazi|king-race] [--memory SIZE]\n"
    "         [--pdn FILE] [--sprt ELO0 ELO1 [ALPHA BETA]]\n"
    "         [--shard K/N --results FILE]\n"
    "       tavro match --merge FILE... [--pdn FILE]\n";

constexpr const char* ABOUT =
    "Plays games between two settings of the engine, A and B, each game in a\n"
    "process of its own, and ends with one line of the result.\n"
    "A shard plays every N-th game of the same match, from game K, and keeps\n"
    "them in its results file; the merge of all N shards prints what the\n"
    "whole run prints at its end, and writes the same PDN. Where the whole\n"
    "run's SPRT would stop, the merge stops too and names the games it left\n"
    "out on stderr.\n"
    "\n";

constexpr const char* TOOL = "match";

// One "L=V" part; "" or the reason.
std::string parse_one(const std::string& part, SideSettings& s) {
    // The part and both sides of the '=' are trimmed, so " i = 20 " reads the same as "I=20". A
    // part with no '=' or nothing before it is refused here.
    const std::string p = platform::trimmed(part);
    const size_t eq = p.find('=');
    if (eq == std::string::npos || eq == 0) return platform::quoted(p) + " is not LETTER=VALUE";
    const std::string name = platform::trimmed(p.substr(0, eq));
    // A name that is not exactly one character becomes 0, which lies below 'A' and so fails the
    // letter test further down.
    char letter = name.size() == 1 ? name[0] : 0;
    // In ASCII a small letter lies 32 above its capital: 'i' is 105, and 105 - 32 = 73 is 'I'.
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    // Tested after the change to capitals, so "t" is caught too, and before the general letter
    // test, so that T gets a message of its own.
    if (letter == 'T') return "T is not a setting of a match (the time is --iq or --movetime)";
    if (letter < 'A' || letter > 'Z' || engine::parameter_letter(letter) == 0)
        return platform::quoted(name) + " is not a parameter letter";
    int v = 0;
    const std::string value = platform::trimmed(p.substr(eq + 1));
    if (!platform::parse_number(value, -999, 9999, v))
        return "bad value " + platform::quoted(value) + " for " + letter +
               " (a whole number from -999 to 9999)";
    // The cast loses nothing: -999 to 9999 fits in 16 bits.
    const auto v16 = static_cast<int16_t>(v);
    // A value that bounded_parameter would change is refused instead of adjusted, so a match never
    // plays with another value than the one typed.
    if (engine::bounded_parameter(letter, v16) != v16)
        return "value " + platform::quoted(value) + " is out of bounds for " + letter + " (" +
               engine::bounded_range(letter) + ")";
    // Nothing looks for a letter given before: "I=10,I=20" leaves two entries, in the order typed.
    s.values.push_back({letter, v16});
    return "";
}

// A decimal number, an exponent allowed ("1e-3"); no blanks, hex or inf.
bool parse_real(const char* text, double low, double high, double& value) {
    // strtod would skip leading blanks and accept "inf" or "nan", so the first character is
    // checked beforehand. The empty text needs its own test, because strchr also finds the
    // terminating zero.
    if (text == nullptr || *text == '\0' || std::strchr("+-.0123456789", *text) == nullptr)
        return false;
    // strtod reads hexadecimal as well; x and p occur only in that form, while the e of "1e-3"
    // stays allowed.
    if (std::strpbrk(text, "xXpP") != nullptr) return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // A lone "+" converts nothing and leaves end at the sign, so it is refused here, as is any
    // trailing text. The range is written as a negation because every comparison with NaN is
    // false; "v < low || v > high" would let "-nan" through.
    if (*end != '\0' || !(v >= low && v <= high)) return false;
    value = v;
    return true;
}

// Two dashes are needed, so "-5" counts as a value and `--sprt -5 0` can be read.
bool is_option(const char* text) {
    return text != nullptr && std::strncmp(text, "--", 2) == 0;
}

// --sprt ELO0 ELO1 [ALPHA BETA]; i is left on the last value taken. "" or
// what is wrong, for one line.
std::string parse_sprt(MatchOptions& o, int argc, char** argv, int& i) {
    // On entry i stands on --sprt itself. With `--sprt 0 5 0.05 0.1` at i = 2 it moves to 4 after
    // the Elo pair and to 6 after ALPHA and BETA. When an error is returned, o may already hold
    // the new elo0 or elo1, but sprt is not set by this call.
    const char* elo = "a number from -1000 to 1000";
    const char* error = "a number above 0 and below 0.5";
    if (i + 2 >= argc || is_option(argv[i + 1]) || is_option(argv[i + 2]))
        return "--sprt needs ELO0 ELO1, then optionally ALPHA BETA";
    if (!parse_real(argv[i + 1], -1000, 1000, o.elo0))
        return "bad value for --sprt ELO0: " + platform::quoted(argv[i + 1]) + " (" + elo + ")";
    if (!parse_real(argv[i + 2], -1000, 1000, o.elo1))
        return "bad value for --sprt ELO1: " + platform::quoted(argv[i + 2]) + " (" + elo + ")";
    // Equal values are refused as well, since the two hypotheses would then be the same.
    if (o.elo0 >= o.elo1) return "--sprt: ELO0 must be below ELO1";
    i += 2;
    // Whatever follows ELO1 without two dashes is taken as ALPHA, and then BETA is required.
    // Without the pair, alpha and beta keep the values they had.
    if (i + 1 < argc && !is_option(argv[i + 1])) {
        if (i + 2 >= argc || is_option(argv[i + 2])) return "--sprt: ALPHA needs BETA after it";
        // alpha and beta are below 0.5, so H0's bound stays below 0 and H1's above.
        double alpha = 0;
        double beta = 0;
        // parse_real includes both ends of its range, so 0 and 0.5 have to be excluded separately.
        if (!parse_real(argv[i + 1], 0, 0.5, alpha) || alpha <= 0 || alpha >= 0.5)
            return "bad value for --sprt ALPHA: " + platform::quoted(argv[i + 1]) + " (" + error +
                   ")";
        if (!parse_real(argv[i + 2], 0, 0.5, beta) || beta <= 0 || beta >= 0.5)
            return "bad value for --sprt BETA: " + platform::quoted(argv[i + 2]) + " (" + error +
                   ")";
        // Stored only now that both have passed, so a bad BETA does not leave a new ALPHA behind.
        o.alpha = alpha;
        o.beta = beta;
        i += 2;
    }
    o.sprt = true;
    return "";
}

// --shard K/N: 1 <= K <= N.
std::string take_shard(MatchOptions& o, const char* text) {
    const std::string t = text;
    const size_t slash = t.find('/');
    int k = 0;
    int n = 0;
    // The slash is tested first: the || stops there when it is missing, before its position is
    // used to cut the text. "2/4" gives shard 2 of 4, while "5/4" fails on k > n. K starts at 1,
    // which leaves 0 free to mean that no shard was asked for.
    if (slash == std::string::npos || !platform::parse_number(t.substr(0, slash), 1, 100000, k) ||
        !platform::parse_number(t.substr(slash + 1), 1, 100000, n) || k > n)
        return "bad value for --shard: " + platform::quoted(t) +
               " (K/N, whole numbers with 1 <= K <= N <= 100000)";
    o.shard = k;
    o.shards = n;
    return "";
}

// --merge FILE...: every word up to the next option.
std::string take_merge(MatchOptions& o, int argc, char** argv, int& i) {
    while (i + 1 < argc && !is_option(argv[i + 1])) o.merge.push_back(argv[++i]);
    return o.merge.empty() ? "--merge needs the results files of the shards" : "";
}

// The engine chosen keeps when the parameters come after it.
std::string take_a(MatchOptions& o, const char* text) {
    // parse_side_settings begins by resetting the whole struct, master included. Without this
    // copy, `--a-engine master --a I=20` would go back to the classic engine. It is put back after
    // a failed parse too.
    const bool master = o.a.master;
    const std::string reason = parse_side_settings(text, o.a);
    o.a.master = master;
    return reason.empty() ? "" : "--a: " + reason;
}

std::string take_b(MatchOptions& o, const char* text) {
    const bool master = o.b.master;
    const std::string reason = parse_side_settings(text, o.b);
    o.b.master = master;
    return reason.empty() ? "" : "--b: " + reason;
}

// --a-engine / --b-engine: "" or the message.
std::string take_engine(SideSettings& s, const char* option, const char* text) {
    if (std::strcmp(text, "classic") != 0 && std::strcmp(text, "master") != 0)
        return std::string("bad value for ") + option + ": " + platform::quoted(text) +
               " (classic or master)";
    // Only the two exact words get this far, so the first letter is enough to tell them apart.
    s.master = text[0] == 'm';
    return "";
}

std::string take_a_engine(MatchOptions& o, const char* text) {
    return take_engine(o.a, "--a-engine", text);
}

std::string take_b_engine(MatchOptions& o, const char* text) {
    return take_engine(o.b, "--b-engine", text);
}

using MatchOption = Option<MatchOptions>;

// A row gives its result either to a member of MatchOptions or to a function: take gets one word,
// words gets argv and the index and may use several. The .seen flags let an explicit --iq 20 be
// told from the default 20, which check_combination relies on. The fallbacks of --jobs (0) and
// --men (-1) lie outside their rows' own ranges on purpose, so they can stand for "not given";
// keep that so when changing a range.
const MatchOption OPTIONS[] = {
    {.name = "--a",
     .value_name = "L=V,...",
     .kind = OptionKind::value,
     .take = take_a,
     .takes = "L=V,L=V",
     .help = "the parameters of A, as the game's / editor takes them"},
    {.name = "--b",
     .value_name = "L=V,...",
     .kind = OptionKind::value,
     .take = take_b,
     .takes = "L=V,L=V",
     .help = "the parameters of B (default: the defaults; T is --iq or\n--movetime)"},
    {.name = "--a-engine",
     .value_name = "NAME",
     .kind = OptionKind::value,
     .take = take_a_engine,
     .takes = "classic or master",
     .head = "--a-engine, --b-engine NAME",
     .help = "classic (the default) or master, the stronger engine, which\n"
             "ignores the parameters and searches --iq N as N / 10 plies"},
    {.name = "--b-engine",
     .value_name = "NAME",
     .kind = OptionKind::value,
     .take = take_b_engine,
     .takes = "classic or master"},
    {.name = "--iq",
     .value_name = "N",
     .kind = OptionKind::number,
     .low = 0,
     .high = engine::MAX_IQ_LEVEL,
     .fallback = 20,
     .whole = &MatchOptions::iq,
     .seen = &MatchOptions::fixed,
     .help = "every move one search at depth N, {range} (default {default}),\n"
             "reproducible; N is the IQ parameter, about ten to a ply,\n"
             "so 20 is a very shallow search of about two plies"},
    {.name = "--movetime",
     .value_name = "S",
     .kind = OptionKind::seconds,
     .whole = &MatchOptions::movetime_ms,
     .seen = &MatchOptions::timed,
     .help = "S seconds of wall time per move, above 0 up to 3600, to the\nmillisecond"},
    {.name = "--games",
     .value_name = "N",
     .kind = OptionKind::number,
     .low = 1,
     .high = 1000000,
     .fallback = 100,
     .whole = &MatchOptions::games,
     .help = "games to play, {range} (default {default})"},
    {.name = "--jobs",
     .value_name = "J",
     .kind = OptionKind::number,
     .low = 1,
     .high = 1024,
     .fallback = 0,  // the machine's cores
     .whole = &MatchOptions::jobs,
     .help = "games at once, {range} (default: the machine's cores)"},
    {.name = "--seed",
     .value_name = "K",
     .kind = OptionKind::number,
     .low = 0,
     .high = 2147483647,
     .fallback = 1,
     .whole = &MatchOptions::seed,
     .help = "the seed of every game's random choices (default {default})"},
    {.name = "--ballots",
     .value_name = "FILE",
     .kind = OptionKind::text,
     .text = &MatchOptions::ballots,
     .takes = "a PDN file name",
     .help = "the openings from a PDN file, each played twice with the\n"
             "colours swapped (default: the three-move ballots)"},
    {.name = "--random-start",
     .flag = &MatchOptions::random_start,
     .help = "the parameter test's randomised start instead"},
    {.name = "--book",
     .flag = &MatchOptions::book,
     .help = "the opening book on (it is off otherwise)"},
    {.name = "--max-plies",
     .value_name = "N",
     .kind = OptionKind::number,
     .low = 1,
     .high = 1000,
     .fallback = 200,
     .whole = &MatchOptions::max_plies,
     .help = "a draw after N plies, {range} (default {default})"},
    {.name = "--width",
     .value_name = "W",
     .kind = OptionKind::number,
     .low = 4,
     .high = 10,
     .fallback = 8,
     .whole = &MatchOptions::width,
     .head = "--width W, --height H, --parity P, --men N",
     .help = "the board, as for tavro perft"},
    {.name = "--height",
     .value_name = "H",
     .kind = OptionKind::number,
     .low = 4,
     .high = 10,
     .fallback = 8,
     .whole = &MatchOptions::height},
    {.name = "--parity",
     .value_name = "P",
     .kind = OptionKind::number,
     .low = 0,
     .high = 1,
     .fallback = 0,
     .whole = &MatchOptions::parity,
     .takes = "0 or 1"},
    {.name = "--men",
     .value_name = "N",
     .kind = OptionKind::number,
     .low = 1,
     .high = 25,
     .fallback = -1,  // the variant's default
     .whole = &MatchOptions::men},
    {.name = "--rules",
     .value_name = "R",
     .kind = OptionKind::rules,
     .whole = &MatchOptions::rule_mode,
     .help = "normal, kamikazi or king-race"},
    {.name = "--memory",
     .value_name = "SIZE",
     .kind = OptionKind::size,
     .size = &MatchOptions::memory,
     .help = "the memory budget of each game's engine (default 20M)"},
    {.name = "--pdn",
     .value_name = "FILE",
     .kind = OptionKind::text,
     .text = &MatchOptions::pdn,
     .takes = "a file name",
     .help = "every game written as PDN"},
    {.name = "--sprt",
     .value_name = "ELO0 ELO1 [ALPHA BETA]",
     .kind = OptionKind::words,
     .words = parse_sprt,
     .help = "stop as soon as the sequential probability ratio test\n"
             "decides (ALPHA and BETA default 0.05)"},
    {.name = "--shard",
     .value_name = "K/N",
     .kind = OptionKind::value,
     .take = take_shard,
     .takes = "K/N",
     .help = "play games K, K + N, K + 2N, ... of the match only (the same\n"
             "games as the whole run), all of them whatever the SPRT says"},
    {.name = "--results",
     .value_name = "FILE",
     .kind = OptionKind::text,
     .text = &MatchOptions::results,
     .takes = "a file name",
     .help = "where a shard keeps its games, written whole or not at all"},
    {.name = "--merge",
     .value_name = "FILE...",
     .kind = OptionKind::words,
     .words = take_merge,
     .help = "the results of all N shards of one match, in any order, as\n"
             "one run: its end lines and (with --pdn) its games"},
};

const CommandLine<MatchOptions> COMMAND_LINE = {TOOL, OPTIONS, " (tavro match --help lists them)"};

// Runs after all words are read, so the order in which the options were typed does not matter. The
// first conflict found is the one reported.
int check_combination(const MatchOptions& o) {
    if (o.timed && o.fixed) return fail(TOOL, "--iq and --movetime exclude each other");
    if (!o.ballots.empty() && o.random_start)
        return fail(TOOL, "--ballots and --random-start exclude each other");
    // The division is whole: 8 x 8 allows 16 men, 10 x 10 allows 25, 5 x 5 only 6. The default -1
    // passes on every board.
    if (o.men > o.width * o.height / 4) return fail(TOOL, "--men is more than width * height / 4");
    // Both sides are true when neither was given and both false when both were; they differ only
    // when one came without the other.
    if ((o.shard == 0) != o.results.empty()) return fail(TOOL, "--shard and --results go together");
    if (o.shard != 0 && !o.pdn.empty())
        return fail(TOOL, "--pdn goes with --merge (a shard keeps its games' PDN in --results)");
    return 0;
}

// A merge takes its options from its shards: only --pdn may come with it.
int check_merge_alone(int argc, char** argv) {
    // Goes through argv again, because o cannot tell an option typed with its default value, such
    // as --games 100, from one left out. Index 2 is the first word after the command.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pdn") == 0) {
            // Steps over the file name, so that it is not itself judged as an option.
            ++i;
        } else if (std::strcmp(argv[i], "--merge") == 0) {
            while (i + 1 < argc && !is_option(argv[i + 1])) ++i;
        } else {
            return fail(TOOL,
                        "--merge takes only --pdn (the match's options come from its "
                        "shards), not " +
                            platform::quoted(argv[i]));
        }
    }
    return 0;
}

}  // namespace

const char* match_help() {
    // Built at the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const std::string text =
        std::string(USAGE) + ABOUT + option_lines<MatchOptions>(OPTIONS, 20);
    return text.c_str();
}

bool MatchOptions::standard_board() const {
    // Both "not given" and an explicit 12 count as the usual men. rule_mode plays no part in the
    // answer.
    return width == 8 && height == 8 && parity == 0 && (men == -1 || men == 12);
}

std::string parse_side_settings(const std::string& text, SideSettings& s) {
    // A fresh start means a second text replaces the first instead of adding to it. It also clears
    // master, which take_a and take_b restore. Do not pass s.text as the text: it would be emptied
    // before it is read.
    s = SideSettings{};
    s.text = platform::trimmed(text);
    if (s.text.empty()) return "";
    size_t start = 0;
    for (;;) {
        const size_t comma = s.text.find(',', start);
        // For "I=20,I=30" the parts are characters 0 to 3 and then from 5 on. At the last part
        // comma is npos and the count becomes huge, which substr cuts to the end of the text. A
        // trailing comma leaves an empty last part, which parse_one refuses. After an error, s
        // keeps the parts read before it.
        const std::string reason = parse_one(s.text.substr(start, comma - start), s);
        if (!reason.empty()) return reason;
        if (comma == std::string::npos) return "";
        start = comma + 1;
    }
}

std::string settings_name(const SideSettings& s) {
    // Comes first because the master engine ignores the parameters, so naming them would mislead.
    if (s.master) return "master";
    if (s.values.empty()) return "defaults";
    std::string name;
    // Written from the parsed values, not the typed text, so "i = 20" is named "I=20".
    for (const ParameterValue& p : s.values) {
        if (!name.empty()) name.push_back(',');
        name += std::string(1, p.letter) + "=" + std::to_string(p.value);
    }
    return name;
}

int parse_match_options(int argc, char** argv, MatchOptions& o) {
    set_defaults<MatchOptions>(OPTIONS, o);
    if (int status = read_options(COMMAND_LINE, argc, argv, 2, o)) return status;
    // Returns before the jobs and the combinations are looked at, so for a merge o.jobs can still
    // be 0.
    if (!o.merge.empty()) return check_merge_alone(argc, argv);
    if (o.jobs == 0) {
        // sysconf gives -1 when it cannot tell the number of processors online; one job is then
        // used.
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        o.jobs = cores > 0 ? static_cast<int>(cores) : 1;
    }
    return check_combination(o);
}

}  // namespace tools
