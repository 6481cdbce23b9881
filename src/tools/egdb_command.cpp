// `tavro egdb build|probe|stats|verify|plan [OPTION]...`.
#include "tools/egdb_command.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "egdb/build.h"
#include "egdb/database.h"
#include "egdb/fen_position.h"
#include "egdb/material.h"
#include "egdb/slice_file.h"
#include "egdb/verify.h"
#include "tools/command_args.h"
#include "tools/option_table.h"

namespace tools {

namespace {

constexpr const char* TOOL = "egdb";
constexpr int DEFAULT_PIECES = 5;
constexpr int MAX_JOBS = 256;

struct EgdbOptions {
    std::string action;
    int pieces = 0;
    int jobs = 0;
    std::string dir;
    std::string slice;
    std::string fen;
    bool pieces_seen = false;
};

// The one free argument: probe's FEN.
bool take_fen(EgdbOptions& o, const char* text) {
    if (o.action != "probe" || !o.fen.empty() || *text == '\0') return false;
    o.fen = text;
    return true;
}

using EgdbOption = Option<EgdbOptions>;

const EgdbOption OPTIONS[] = {
    {.name = "--pieces",
     .value_name = "N",
     .kind = OptionKind::number,
     .low = 1,
     .high = egdb::MAX_PIECES,
     .fallback = DEFAULT_PIECES,
     .whole = &EgdbOptions::pieces,
     .seen = &EgdbOptions::pieces_seen,
     .help = "build or plan: every position of up to N pieces, {range}\n(default {default})"},
    {.name = "--dir",
     .value_name = "DIR",
     .kind = OptionKind::text,
     .text = &EgdbOptions::dir,
     .takes = "a folder name",
     .help = "the database's folder (default $XDG_DATA_HOME/tavro/egdb,\n"
             "or ~/.local/share/tavro/egdb)"},
    {.name = "--jobs",
     .value_name = "J",
     .kind = OptionKind::number,
     .low = 1,
     .high = MAX_JOBS,
     .fallback = 1,
     .whole = &EgdbOptions::jobs,
     .help = "build or verify: J slices at once, each in a process of its\n"
             "own, {range} (default {default})"},
    {.name = "--slice",
     .value_name = "NAME",
     .kind = OptionKind::text,
     .text = &EgdbOptions::slice,
     .takes = "a slice name such as b21w10",
     .help = "build: this one slice alone (the slices it needs must be\n"
             "built); NAME as plan prints it"},
};

const CommandLine<EgdbOptions> COMMAND_LINE = {TOOL, OPTIONS, "", take_fen};

constexpr const char* ACTIONS[] = {"build", "probe", "stats", "verify", "plan"};
constexpr const char* USAGE = "usage: tavro egdb build|probe FEN|stats|verify|plan [OPTION]...";

int parse_options(int argc, char** argv, EgdbOptions& o) {
    if (argc < 3) return fail(TOOL, USAGE);
    o.action = argv[2];
    bool known = false;
    for (const char* action : ACTIONS) known = known || o.action == action;
    if (!known)
        return fail(TOOL, "unknown action " + platform::quoted(argv[2]) + " (" + USAGE + ")");
    set_defaults<EgdbOptions>(OPTIONS, o);
    if (int status = read_options(COMMAND_LINE, argc, argv, 3, o)) return status;
    if (o.action == "probe" && o.fen.empty()) return fail(TOOL, "probe needs a FEN");
    if (o.dir.empty()) o.dir = egdb::default_folder();
    return 0;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int run_build_slice(const EgdbOptions& o) {
    egdb::Material m;
    if (!egdb::parse_slice_name(o.slice, m))
        return fail(TOOL, "bad --slice " + platform::quoted(o.slice.c_str()) +
                              " (a slice name such as b21w10, as plan prints it)");
    std::string error;
    egdb::BuildReport report;
    if (!egdb::make_folder(o.dir, error) || !egdb::build_slice(o.dir, m, report, error)) {
        std::fprintf(stderr, "tavro egdb: %s\n", error.c_str());
        return 1;
    }
    if (report.built) {
        std::printf("built %s in %.2f s\n", o.slice.c_str(), report.seconds);
    } else {
        std::printf("slice %s is complete\n", o.slice.c_str());
    }
    return 0;
}

int run_build(const EgdbOptions& o) {
    if (!o.slice.empty()) return run_build_slice(o);
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!egdb::build_all(o.dir, o.pieces, o.jobs, error)) {
        std::fprintf(stderr, "tavro egdb: %s\n", error.c_str());
        return 1;
    }
    std::printf("database of up to %d pieces complete in %s (%.2f s)\n", o.pieces, o.dir.c_str(),
                seconds_since(start));
    return 0;
}

int run_probe(const EgdbOptions& o) {
    egdb::Position p;
    int side = egdb::BLACK;
    std::string error;
    if (!egdb::position_of_fen(o.fen.c_str(), p, side, error)) return fail(TOOL, error);
    egdb::Database db(o.dir);
    switch (db.probe(p, side)) {
        case egdb::Value::win:
            std::puts("win");
            break;
        case egdb::Value::loss:
            std::puts("loss");
            break;
        case egdb::Value::draw:
            std::puts("draw");
            break;
        case egdb::Value::unknown:
            std::puts("not in the database");
            break;
    }
    return 0;
}

int run_plan(const EgdbOptions& o) {
    for (const egdb::PlannedSlice& s : egdb::build_plan(o.pieces)) {
        std::string line = std::to_string(s.level) + " " + egdb::slice_name(s.material);
        for (const egdb::Material& need : s.needs) line += " " + egdb::slice_name(need);
        std::puts(line.c_str());
    }
    return 0;
}

struct Totals {
    int slices = 0;
    uint64_t positions = 0, wins = 0, losses = 0, draws = 0, bytes = 0;

    void add(const egdb::SliceHeader& h, uint64_t file_bytes) {
        ++slices;
        positions += h.positions;
        wins += h.wins;
        losses += h.losses;
        draws += h.draws;
        bytes += file_bytes;
    }
};

unsigned long long ull(uint64_t v) {
    return static_cast<unsigned long long>(v);
}

void print_counts(const char* head, const Totals& t) {
    std::printf(
        "%s positions %llu (%llu with either side to move) wins %llu losses %llu draws %llu\n",
        head, ull(t.positions), ull(2 * t.positions), ull(t.wins), ull(t.losses), ull(t.draws));
}

int run_stats(const EgdbOptions& o) {
    Totals by_pieces[egdb::MAX_PIECES + 1];
    Totals all;
    for (const egdb::PlannedSlice& s : egdb::slices_in_folder(o.dir)) {
        const std::string path = egdb::slice_path(o.dir, s.material);
        egdb::SliceFile file;
        std::string why;
        if (!file.open(path, why)) {
            std::printf("slice %s: %s\n", egdb::slice_name(s.material).c_str(), why.c_str());
            continue;
        }
        struct stat st {};
        ::stat(path.c_str(), &st);
        const std::string head = "slice " + egdb::slice_name(s.material) + ":";
        Totals one;
        one.add(file.header(), static_cast<uint64_t>(st.st_size));
        print_counts(head.c_str(), one);
        by_pieces[s.material.pieces()].add(file.header(), static_cast<uint64_t>(st.st_size));
        all.add(file.header(), static_cast<uint64_t>(st.st_size));
    }
    for (int n = 1; n <= egdb::MAX_PIECES; ++n) {
        if (by_pieces[n].slices == 0) continue;
        const std::string head = std::to_string(n) +
                                 " pieces: " + std::to_string(by_pieces[n].slices) + " slices, " +
                                 std::to_string(by_pieces[n].bytes) + " bytes,";
        print_counts(head.c_str(), by_pieces[n]);
    }
    if (all.slices == 0) {
        std::fprintf(stderr, "tavro egdb: no slices in %s\n", o.dir.c_str());
        return 1;
    }
    const std::string head =
        "all: " + std::to_string(all.slices) + " slices, " + std::to_string(all.bytes) + " bytes,";
    print_counts(head.c_str(), all);
    return 0;
}

int run_verify(const EgdbOptions& o) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!egdb::verify_all(o.dir, o.jobs, error)) {
        std::fprintf(stderr, "tavro egdb: %s\n", error.c_str());
        return 1;
    }
    std::printf("verify: every position agrees with its moves (%.2f s)\n", seconds_since(start));
    return 0;
}

}  // namespace

const char* egdb_help() {
    static const std::string text =
        "Usage: tavro egdb ACTION [OPTION]...\n"
        "The endgame database: win, loss or draw for the side to move in every\n"
        "position of few pieces on the standard board (Normal rules), one file per\n"
        "slice of material (b21w10: Black 2 men and 1 king, White 1 man, no king).\n"
        "\n"
        "  build          build every slice of up to --pieces pieces (complete\n"
        "                 slices are kept, damaged ones rebuilt), or --slice NAME\n"
        "  probe FEN      print win, loss or draw for the side to move, or\n"
        "                 \"not in the database\"\n"
        "  stats          wins, losses and draws per slice and per piece count\n"
        "  verify         check every position of every slice against its moves\n"
        "  plan           the slices of up to --pieces pieces in build order, one\n"
        "                 line each: LEVEL NAME and the slices it needs; the slices\n"
        "                 of one level can be built at once\n"
        "\n" +
        option_lines<EgdbOptions>(OPTIONS, 17) +
        "\n"
        "Exit status: 0 done, 1 a failed build or check (or no slices), 2 a bad\n"
        "command line.\n";
    return text.c_str();
}

int egdb_command(int argc, char** argv) {
    EgdbOptions o;
    if (int status = parse_options(argc, argv, o)) return status;
    if (o.action == "build") return run_build(o);
    if (o.action == "probe") return run_probe(o);
    if (o.action == "plan") return run_plan(o);
    if (o.action == "stats") return run_stats(o);
    return run_verify(o);
}

}  // namespace tools
