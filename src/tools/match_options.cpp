// Parsing the options of `tavro match`.
#include "tools/match_options.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/param_apply.h"
#include "engine/params.h"
#include "play/options.h"
#include "rules/board.h"
#include "tools/command_args.h"

namespace play {

namespace {

constexpr const char* USAGE =
    "Usage: tavro match [--a L=V,...] [--b L=V,...] [--iq N | --movetime S]\n"
    "         [--games N] [--jobs J] [--seed K] [--ballots FILE | --random-start]\n"
    "         [--book] [--max-plies N] [--width W] [--height H] [--parity P]\n"
    "         [--men N] [--rules normal|kamikazi|king-race] [--memory SIZE]\n"
    "         [--pdn FILE] [--sprt ELO0 ELO1 [ALPHA BETA]]\n";

// Each option with what it takes, after the usage line.
constexpr const char* OPTIONS_HELP =
    "Plays games between two settings of the engine, A and B, each game in a\n"
    "process of its own, and ends with one line of the result.\n"
    "\n"
    "  --a L=V,...       the parameters of A, as the game's / editor takes them\n"
    "  --b L=V,...       the parameters of B (default: the defaults; T is --iq or\n"
    "                    --movetime)\n"
    "  --iq N            every move one search at depth N, 0 to 300 (default 20),\n"
    "                    reproducible; N is the IQ parameter, about ten to a ply,\n"
    "                    so 20 is a very shallow search of about two plies\n"
    "  --movetime S      S seconds of wall time per move, above 0 up to 3600, to the\n"
    "                    millisecond\n"
    "  --games N         games to play, 1 to 1000000 (default 100)\n"
    "  --jobs J          games at once, 1 to 1024 (default: the machine's cores)\n"
    "  --seed K          the seed of every game's random choices (default 1)\n"
    "  --ballots FILE    the openings from a PDN file, each played twice with the\n"
    "                    colours swapped (default: the three-move ballots)\n"
    "  --random-start    the parameter test's randomised start instead\n"
    "  --book            the opening book on (it is off otherwise)\n"
    "  --max-plies N     a draw after N plies, 1 to 1000 (default 200)\n"
    "  --width W, --height H, --parity P, --men N\n"
    "                    the board, as for tavro perft\n"
    "  --rules R         normal, kamikazi or king-race\n"
    "  --memory SIZE     the memory budget of each game's engine (default 20M)\n"
    "  --pdn FILE        every game written as PDN\n"
    "  --sprt ELO0 ELO1 [ALPHA BETA]\n"
    "                    stop as soon as the sequential probability ratio test\n"
    "                    decides (ALPHA and BETA default 0.05)\n"
    "  -h, --help        show this help and exit\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "tavro match: %s\n", message.c_str());
    return 2;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One "L=V" part; "" or the reason.
std::string parse_one(const std::string& part, SideSettings& s) {
    const std::string p = trimmed(part);
    const size_t eq = p.find('=');
    if (eq == std::string::npos || eq == 0) return quoted(p) + " is not LETTER=VALUE";
    const std::string name = trimmed(p.substr(0, eq));
    char letter = name.size() == 1 ? name[0] : 0;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    if (letter == 'T') return "T is not a setting of a match (the time is --iq or --movetime)";
    if (letter < 'A' || letter > 'Z' || engine::parameter_letter(letter) == 0)
        return quoted(name) + " is not a parameter letter";
    long v = 0;
    const std::string value = trimmed(p.substr(eq + 1));
    if (!parse_number(value.c_str(), -999, 9999, v))
        return "bad value " + quoted(value) + " for " + letter +
               " (a whole number from -999 to 9999)";
    const auto v16 = static_cast<int16_t>(v);
    if (engine::bounded_parameter(letter, v16) != v16)
        return "value " + quoted(value) + " is out of bounds for " + letter + " (" +
               engine::bounded_range(letter) + ")";
    s.values.push_back({letter, v16});
    return "";
}

// A decimal number, an exponent allowed ("1e-3"); no blanks, hex or inf.
bool parse_real(const char* text, double low, double high, double& value) {
    if (text == nullptr || *text == '\0' || std::strchr("+-.0123456789", *text) == nullptr)
        return false;
    if (std::strpbrk(text, "xXpP") != nullptr) return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (*end != '\0' || !(v >= low && v <= high)) return false;
    value = v;
    return true;
}

bool is_option(const char* text) {
    return text != nullptr && std::strncmp(text, "--", 2) == 0;
}

// --sprt ELO0 ELO1 [ALPHA BETA]; i is left on the last value taken. "" or
// what is wrong, for one line.
std::string parse_sprt(int argc, char** argv, int& i, MatchOptions& o) {
    const char* elo = "a number from -1000 to 1000";
    const char* error = "a number above 0 and below 0.5";
    if (i + 2 >= argc || is_option(argv[i + 1]) || is_option(argv[i + 2]))
        return "--sprt needs ELO0 ELO1, then optionally ALPHA BETA";
    if (!parse_real(argv[i + 1], -1000, 1000, o.elo0))
        return "bad value for --sprt ELO0: " + quoted(argv[i + 1]) + " (" + elo + ")";
    if (!parse_real(argv[i + 2], -1000, 1000, o.elo1))
        return "bad value for --sprt ELO1: " + quoted(argv[i + 2]) + " (" + elo + ")";
    if (o.elo0 >= o.elo1) return "--sprt: ELO0 must be below ELO1";
    i += 2;
    if (i + 1 < argc && !is_option(argv[i + 1])) {
        if (i + 2 >= argc || is_option(argv[i + 2])) return "--sprt: ALPHA needs BETA after it";
        // alpha and beta are below 0.5, so H0's bound stays below 0 and H1's above.
        double alpha = 0;
        double beta = 0;
        if (!parse_real(argv[i + 1], 0, 0.5, alpha) || alpha <= 0 || alpha >= 0.5)
            return "bad value for --sprt ALPHA: " + quoted(argv[i + 1]) + " (" + error + ")";
        if (!parse_real(argv[i + 2], 0, 0.5, beta) || beta <= 0 || beta >= 0.5)
            return "bad value for --sprt BETA: " + quoted(argv[i + 2]) + " (" + error + ")";
        o.alpha = alpha;
        o.beta = beta;
        i += 2;
    }
    o.sprt = true;
    return "";
}

// Options taking one value; false when a is none of them. allowed names the
// values the option takes, for the message when ok comes back false.
bool take_value(const char* a, const char* v, MatchOptions& o, bool& ok, bool& timed, bool& fixed,
                const char*& allowed) {
    if (std::strcmp(a, "--iq") == 0) {
        ok = parse_number(v, 0, engine::MAX_IQ_LEVEL, o.iq);
        allowed = "a whole number from 0 to 300";
        fixed = true;
    } else if (std::strcmp(a, "--movetime") == 0) {
        ok = parse_seconds(v, o.movetime_ms);
        allowed = SECONDS_TAKEN;
        timed = true;
    } else if (std::strcmp(a, "--games") == 0) {
        ok = parse_number(v, 1, 1000000, o.games);
        allowed = "a whole number from 1 to 1000000";
    } else if (std::strcmp(a, "--jobs") == 0) {
        ok = parse_number(v, 1, 1024, o.jobs);
        allowed = "a whole number from 1 to 1024";
    } else if (std::strcmp(a, "--seed") == 0) {
        long seed = 0;
        ok = parse_number(v, 0, 2147483647L, seed);
        allowed = "a whole number from 0 to 2147483647";
        o.seed = static_cast<uint32_t>(seed);
    } else if (std::strcmp(a, "--max-plies") == 0) {
        ok = parse_number(v, 1, 1000, o.max_plies);
        allowed = "a whole number from 1 to 1000";
    } else if (std::strcmp(a, "--width") == 0) {
        ok = parse_number(v, 4, 10, o.width);
        allowed = "a whole number from 4 to 10";
    } else if (std::strcmp(a, "--height") == 0) {
        ok = parse_number(v, 4, 10, o.height);
        allowed = "a whole number from 4 to 10";
    } else if (std::strcmp(a, "--parity") == 0) {
        ok = parse_number(v, 0, 1, o.parity);
        allowed = "0 or 1";
    } else if (std::strcmp(a, "--men") == 0) {
        ok = parse_number(v, 1, 25, o.men);
        allowed = "a whole number from 1 to 25";
    } else if (std::strcmp(a, "--rules") == 0) {
        ok = parse_rule_mode(v, o.rule_mode);
        allowed = "normal, kamikazi or king-race";
    } else if (std::strcmp(a, "--ballots") == 0) {
        ok = v != nullptr && *v != '\0';
        if (ok) o.ballots = v;
        allowed = "a PDN file name";
    } else if (std::strcmp(a, "--memory") == 0) {
        ok = v != nullptr && parse_size(v, o.memory);
        allowed = "1 to 2147483647 bytes, or a number with K, M or G";
    } else if (std::strcmp(a, "--pdn") == 0) {
        ok = v != nullptr && *v != '\0';
        if (ok) o.pdn = v;
        allowed = "a file name";
    } else {
        return false;
    }
    return true;
}

int check_combination(const MatchOptions& o, bool timed, bool fixed) {
    if (timed && fixed) return fail("--iq and --movetime exclude each other");
    if (!o.ballots.empty() && o.random_start)
        return fail("--ballots and --random-start exclude each other");
    if (o.men > o.width * o.height / 4) return fail("--men is more than width * height / 4");
    return 0;
}

}  // namespace

const char* match_help() {
    static const std::string text = std::string(USAGE) + OPTIONS_HELP;
    return text.c_str();
}

bool MatchOptions::standard_board() const {
    return width == 8 && height == 8 && parity == 0 && (men == -1 || men == 12);
}

std::string parse_side_settings(const std::string& text, SideSettings& s) {
    s = SideSettings{};
    s.text = trimmed(text);
    if (s.text.empty()) return "";
    size_t start = 0;
    for (;;) {
        const size_t comma = s.text.find(',', start);
        const std::string reason = parse_one(s.text.substr(start, comma - start), s);
        if (!reason.empty()) return reason;
        if (comma == std::string::npos) return "";
        start = comma + 1;
    }
}

std::string settings_name(const SideSettings& s) {
    if (s.values.empty()) return "defaults";
    std::string name;
    for (const ParameterValue& p : s.values) {
        if (!name.empty()) name.push_back(',');
        name += std::string(1, p.letter) + "=" + std::to_string(p.value);
    }
    return name;
}

int parse_match_options(int argc, char** argv, MatchOptions& o) {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    o.jobs = cores > 0 ? static_cast<int>(cores) : 1;
    bool timed = false;
    bool fixed = false;
    for (int i = 2; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        const char* allowed = "";
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(match_help(), stdout);
            return -1;
        } else if (std::strcmp(a, "--random-start") == 0) {
            o.random_start = true;
            continue;
        } else if (std::strcmp(a, "--book") == 0) {
            o.book = true;
            continue;
        } else if (std::strcmp(a, "--sprt") == 0) {
            const std::string reason = parse_sprt(argc, argv, i, o);
            if (!reason.empty()) return fail(reason);
            continue;
        } else if (std::strcmp(a, "--a") == 0 || std::strcmp(a, "--b") == 0) {
            if (v == nullptr) return fail(std::string(a) + " needs a value (L=V,L=V)");
            const std::string reason = parse_side_settings(v, a[2] == 'a' ? o.a : o.b);
            if (!reason.empty()) return fail(std::string(a) + ": " + reason);
        } else if (!take_value(a, v, o, ok, timed, fixed, allowed)) {
            return fail("unknown option " + quoted(a) + " (tavro match --help lists them)");
        }
        if (!ok) {
            if (v == nullptr) return fail(std::string(a) + " needs a value (" + allowed + ")");
            return fail(std::string("bad value for ") + a + ": " + quoted(v) + " (" + allowed +
                        ")");
        }
        ++i;
    }
    return check_combination(o, timed, fixed);
}

}  // namespace play
