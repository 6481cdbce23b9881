// Writing and reading the results files of a match's shards.
#include "tools/match_results.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/parse_text.h"
#include "platform/platform.h"

namespace tools {

namespace {

// Takes the hash so far, so text fed in pieces gives the same value as the whole text at once: put
// hashes record by record, read_results in one go. The loop variable is unsigned because a
// negative char would be sign-extended and change the upper bits too.
uint64_t fnv1a(uint64_t hash, const std::string& text) {
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ull;
    return hash;
}

constexpr uint64_t FNV_START = 0xCBF29CE484222325ull;

// Fixed width with leading zeros, since read_results compares checksums as text and not as
// numbers.
std::string hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// A double written so that it reads back to the same bits.
std::string exact(double v) {
    char text[40];
    // Seventeen significant digits identify any double: 0.05 becomes 0.050000000000000003.
    // Identities are compared as text, so two shards agree on a bound only when its bits agree.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// A line break left in a reason would split the game record, and read_game would take the second
// half for the "pdn" line.
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The hash moves on only after the write succeeded, and must cover each byte before the end line.
// Anything added to the file ahead of that line has to go through here.
bool put(ResultsFile& f, const std::string& text) {
    if (!write_game(f.out, text)) return false;
    f.hash = fnv1a(f.hash, text);
    return true;
}

// The folder's entry of a renamed file on the disk too.
void sync_folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash stays in the folder's name, so "/x" gives "/" and not an empty name.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

// The wording and the order are part of the file format: join_shards compares the lists line by
// line, and options_of_identity finds its two entries by their first word. An option that changes
// the games needs a line here, or shards that differ in it would be merged.
std::vector<std::string> match_identity(const MatchOptions& o, size_t openings,
                                        const std::string& openings_text) {
    const std::string rules[] = {"normal", "kamikazi", "king-race"};
    std::vector<std::string> id = {
        std::string("program tavro ") + TAVRO_VERSION,
        "a " + settings_name(o.a),
        "b " + settings_name(o.b),
        o.movetime_ms > 0 ? "time movetime " + std::to_string(o.movetime_ms) + " ms"
                          : "time iq " + std::to_string(o.iq),
        "games " + std::to_string(o.games),
        "seed " + std::to_string(o.seed),
        openings == 0 ? std::string("openings randomised start")
                      : "openings " + std::to_string(openings) + " checksum " +
                            hex(fnv1a(FNV_START, openings_text)),
        std::string("book ") + (o.book ? "on" : "off"),
        "max-plies " + std::to_string(o.max_plies),
        "board " + std::to_string(o.width) + "x" + std::to_string(o.height) + " parity " +
            std::to_string(o.parity) + " men " +
            (o.men < 0 ? std::string("default") : std::to_string(o.men)) + " rules " +
            rules[o.rule_mode >= 0 && o.rule_mode <= 2 ? o.rule_mode : 0],
        "memory " + std::to_string(o.memory > 0 ? o.memory : platform::default_memory_budget()),
        o.sprt ? "sprt " + exact(o.elo0) + " " + exact(o.elo1) + " " + exact(o.alpha) + " " +
                     exact(o.beta)
               : std::string("sprt off"),
    };
    return id;
}

bool options_of_identity(const std::vector<std::string>& identity, MatchOptions& o) {
    bool games = false;
    bool sprt = false;
    for (const std::string& line : identity) {
        if (line.rfind("games ", 0) == 0)
            games = platform::parse_number(line.substr(6), 1, 1000000, o.games);
        // Tested before the general case, because "sprt off" also starts with "sprt ".
        if (line == "sprt off") {
            o.sprt = false;
            sprt = true;
        } else if (line.rfind("sprt ", 0) == 0) {
            // All four numbers must be read. sscanf stores them as it goes, so after a false
            // return some fields of o may already have changed.
            sprt = std::sscanf(line.c_str(), "sprt %lf %lf %lf %lf", &o.elo0, &o.elo1, &o.alpha,
                               &o.beta) == 4;
            o.sprt = true;
        }
    }
    return games && sprt;
}

bool create_results(ResultsFile& f, const std::string& path,
                    const std::vector<std::string>& identity, int k, int n) {
    f = ResultsFile{};
    // The process number keeps two runs with the same target apart, and the scratch file lies in
    // the target's folder so that the rename stays within one file system.
    f.temp = path + ".part." + std::to_string(getpid());
    f.hash = FNV_START;
    f.out.path = path;
    f.out.fd = open(f.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (f.out.fd < 0) {
        f.out.error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string head = std::string(RESULTS_MAGIC) + " " + std::to_string(RESULTS_VERSION) + "\n";
    for (const std::string& line : identity) head += "option " + line + "\n";
    head += "shard " + std::to_string(k) + "/" + std::to_string(n) + "\n";
    return put(f, head);
}

// The games of shard k of n must be added in the order k, k + n, k + 2n and so on, because
// join_shards accepts no other sequence.
bool add_result(ResultsFile& f, int n, const GameOutcome& g) {
    std::string text = "game " + std::to_string(n) + " " + static_cast<char>(g.result) + " " +
                       std::to_string(g.plies) + " " + one_line(g.reason) + "\n";
    // The PDN as its pieces between newlines, each behind a '|', so it
    // comes back byte for byte.
    std::vector<std::string> pieces;
    // For example "a\nb\n" gives the pieces "a", "b" and "", written as "pdn 3". The last piece is
    // added even when empty, so the count is at least 1, which read_game requires.
    size_t start = 0;
    for (size_t nl = g.pdn.find('\n'); nl != std::string::npos; nl = g.pdn.find('\n', start)) {
        pieces.push_back(g.pdn.substr(start, nl - start));
        start = nl + 1;
    }
    pieces.push_back(g.pdn.substr(start));
    text += "pdn " + std::to_string(pieces.size()) + "\n";
    for (const std::string& p : pieces) text += "|" + p + "\n";
    if (!put(f, text)) return false;
    ++f.games;
    return true;
}

bool finish_results(ResultsFile& f) {
    const std::string end = "end " + std::to_string(f.games) + " " + hex(f.hash) + "\n";
    // Written without put, because the line carries the checksum and cannot be part of it.
    const bool written = write_game(f.out, end);
    // The close stands first in the test so that it also happens after a failed write.
    if (!close_game_file(f.out) || !written) {
        drop_results(f);
        return false;
    }
    // The rename replaces an existing file in one step: a reader finds the old content or the
    // complete new one.
    if (std::rename(f.temp.c_str(), f.out.path.c_str()) != 0) {
        // The message is built before drop_results, whose system calls may overwrite errno.
        f.out.error = "cannot write " + f.out.path + ": " + std::strerror(errno);
        drop_results(f);
        return false;
    }
    sync_folder(f.out.path);
    return true;
}

void drop_results(ResultsFile& f) {
    if (f.out.fd >= 0) close(f.out.fd);
    f.out.fd = -1;
    if (!f.temp.empty()) unlink(f.temp.c_str());
}

namespace {

// The lines of a results file, read one by one with their number.
struct Reader {
    std::vector<std::string> lines;
    // Index of the next line, and so also the number, counted from 1, of the line read last, which
    // is what damaged is given.
    size_t at = 0;
    // At the end it leaves the caller's line as it was.
    bool next(std::string& line) {
        if (at >= lines.size()) return false;
        line = lines[at++];
        return true;
    }
};

std::string damaged(const std::string& path, size_t line) {
    return path + ": damaged at line " + std::to_string(line) + " (not a whole results file)";
}

// "game N R PLIES REASON", "pdn L" and L lines behind '|'.
bool read_game(Reader& in, ShardGame& g) {
    std::string line;
    if (!in.next(line)) return false;
    char result = 0;
    // sscanf does not count %n in its result, so a value still 0 shows that it was not reached. In
    // "game 3 w 41 mate" it becomes 12, where the reason starts.
    int used = 0;
    if (std::sscanf(line.c_str(), "game %d %c %d %n", &g.number, &result, &g.outcome.plies,
                    &used) != 3 ||
        used == 0)
        return false;
    if (std::strchr("bwdf", result) == nullptr) return false;
    g.outcome.result = static_cast<GameResult>(result);
    g.outcome.reason = line.substr(static_cast<size_t>(used));
    int pieces = 0;
    if (!in.next(line) || std::sscanf(line.c_str(), "pdn %d", &pieces) != 1 || pieces < 1)
        return false;
    for (int k = 0; k < pieces; ++k) {
        if (!in.next(line) || line.empty() || line[0] != '|') return false;
        // The newline goes between pieces and not after the last, which reverses the split in
        // add_result.
        if (k > 0) g.outcome.pdn.push_back('\n');
        g.outcome.pdn.append(line, 1);
    }
    return true;
}

}  // namespace

// The checks run from the outside in, so that a foreign file, another format, a cut-off file and a
// changed one each get their own message before any record is parsed.
std::string read_results(const std::string& path, ShardResults& r) {
    r = ShardResults{};
    r.path = path;
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read " + path + ": " + std::strerror(errno);
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();
    if (file.bad()) return "cannot read " + path + ": " + std::strerror(errno);
    const std::string magic = std::string(RESULTS_MAGIC) + " ";
    if (text.rfind(magic, 0) != 0) return path + ": not a results file of tavro match";
    const std::string version = text.substr(magic.size(), text.find('\n') - magic.size());
    if (version != std::to_string(RESULTS_VERSION))
        return path + ": results of format " + platform::quoted(version) +
               ", this tavro reads format " + std::to_string(RESULTS_VERSION);
    // The checksum covers everything before the end line.
    const size_t end = text.rfind("\nend ");
    if (end == std::string::npos || text.back() != '\n') return path + ": incomplete (no end line)";
    int count = -1;
    char sum[17] = {};
    // sscanf tolerates extra blanks and trailing text, so the line is built again from the values
    // and must match exactly.
    if (std::sscanf(text.c_str() + end + 1, "end %d %16[0-9a-f]", &count, sum) != 2 ||
        "end " + std::to_string(count) + " " + sum + "\n" != text.substr(end + 1))
        return path + ": incomplete (no end line)";
    if (hex(fnv1a(FNV_START, text.substr(0, end + 1))) != sum)
        return path + ": damaged (its checksum does not match)";
    Reader in;
    std::istringstream lines(text.substr(0, end + 1));
    for (std::string line; std::getline(lines, line);) in.lines.push_back(line);
    std::string line;
    in.next(line);
    while (in.next(line) && line.rfind("option ", 0) == 0) r.identity.push_back(line.substr(7));
    // If the file stops after its options, line still holds the last one and the match fails. The
    // range check also makes shards at least 1, so the step in join_shards moves forward.
    if (std::sscanf(line.c_str(), "shard %d/%d", &r.shard, &r.shards) != 2 || r.shard < 1 ||
        r.shard > r.shards)
        return damaged(path, in.at);
    while (in.at < in.lines.size()) {
        ShardGame g;
        if (!read_game(in, g)) return damaged(path, in.at);
        r.games.push_back(std::move(g));
    }
    // All lines before the end line are used up here, so one more is the number of the end line,
    // which holds the count.
    if (static_cast<int>(r.games.size()) != count) return damaged(path, in.at + 1);
    return "";
}

// Needs at least one shard, as the first is the measure for the others. On an error found among
// the games, out may be partly filled.
std::string join_shards(const std::vector<ShardResults>& shards, int games,
                        std::vector<GameOutcome>& out) {
    const ShardResults& first = shards.front();
    std::map<int, const ShardResults*> seen;
    for (const ShardResults& s : shards) {
        if (s.identity != first.identity) {
            size_t k = 0;
            while (k < s.identity.size() && k < first.identity.size() &&
                   s.identity[k] == first.identity[k])
                ++k;
            const std::string a = k < first.identity.size() ? first.identity[k] : "(none)";
            const std::string b = k < s.identity.size() ? s.identity[k] : "(none)";
            return first.path + " and " + s.path + " are shards of different matches (" +
                   platform::quoted(a) + " against " + platform::quoted(b) + ")";
        }
        if (s.shards != first.shards)
            return first.path + " and " + s.path + " split the match differently (" +
                   std::to_string(first.shards) + " shards against " + std::to_string(s.shards) +
                   ")";
        // emplace keeps an entry already there, so on a duplicate it points to the earlier file.
        const auto [it, fresh] = seen.emplace(s.shard, &s);
        if (!fresh)
            return "shard " + std::to_string(s.shard) + "/" + std::to_string(s.shards) +
                   " is given twice: " + it->second->path + " and " + s.path;
    }
    std::string missing;
    for (int k = 1; k <= first.shards; ++k)
        if (seen.count(k) == 0)
            missing += (missing.empty() ? "" : ", ") + std::to_string(k) + "/" +
                       std::to_string(first.shards);
    if (!missing.empty())
        return std::string(missing.find(',') == std::string::npos ? "shard " : "shards ") +
               missing + (missing.find(',') == std::string::npos ? " is" : " are") + " missing";
    out.assign(static_cast<size_t>(games), GameOutcome{});
    for (const ShardResults& s : shards) {
        // Shard 2 of 3 in a match of 8 games must hold 2, 5 and 8; expected then stands at 11,
        // beyond the match, and the shard is complete. A shard whose number exceeds the games is
        // rightly empty.
        int expected = s.shard;
        for (const ShardGame& g : s.games) {
            // This also keeps the index into out within its bounds.
            if (g.number != expected || expected > games)
                return s.path + ": damaged (game " + std::to_string(g.number) + " where game " +
                       std::to_string(expected) + " belongs)";
            out[static_cast<size_t>(g.number - 1)] = g.outcome;
            expected += s.shards;
        }
        if (expected <= games)
            return s.path + ": damaged (game " + std::to_string(expected) + " is missing)";
    }
    return "";
}

}  // namespace tools
