// `tavro think FEN [--engine classic|master] [--time SECONDS | --iq N |
// --depth D] [--set LETTER=VALUE ...] [--memory SIZE]`.
#include "tools/think_command.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/memory_budget.h"
#ifdef TAVRO_EGDB
#include "egdb/board_position.h"
#include "egdb/database.h"
#endif
#include "engine/engine.h"
#include "engine/standalone.h"
#include "engine/trans_table.h"
#include "notation/fen.h"
#include "platform/parse_text.h"
#include "platform/platform.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/move_text.h"
#include "rules/movegen.h"
#include "tools/command_args.h"
#include "tools/master_think.h"
#include "tools/option_table.h"
#include "tools/tool_engine.h"

namespace tools {

namespace {

constexpr const char* TOOL = "think";

struct ThinkOptions {
    const char* fen = nullptr;
    bool timed = false;
    bool fixed = false;
    int time_ms = 0;  // wall time for the move, in milliseconds
    int iq = 0;
    int64_t memory = 0;   // the budget of --memory, 0 for the default
    bool master = false;  // --engine master
    bool engine_named = false;
    int depth = 0;  // --depth, the master engine's
    bool deep = false;
    bool set = false;  // --set was given
    std::string egdb;  // the endgame database's folder; "" for the default
};

std::string take_engine(ThinkOptions& o, const char* text) {
    if (std::strcmp(text, "classic") == 0 || std::strcmp(text, "master") == 0) {
        o.master = text[0] == 'm';
        return "";
    }
    return std::string("bad value for --engine: ") + platform::quoted(text) +
           " (classic or master)";
}

constexpr const char* SET_FORM =
    "LETTER=VALUE: a parameter letter and a whole number from -32768 to 32767";

// --set LETTER=VALUE, applied at once; "" or the message. The values the
// editor would bound are refused, so the search only ever runs with values
// the game itself can set.
std::string apply_setting(ThinkOptions&, const char* text) {
    const std::string bad = std::string("bad --set ") + platform::quoted(text) + " (";
    if (std::strlen(text) < 3 || text[1] != '=') return bad + SET_FORM + ")";
    const char letter = text[0];
    const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    int v = 0;
    if (!is_letter || !platform::parse_number(text + 2, -32768, 32767, v))
        return bad + SET_FORM + ")";
    const auto value = static_cast<int16_t>(v);
    if (engine::bounded_parameter(letter, value) != value)
        return bad + std::string(1, letter) + " takes " + engine::bounded_range(letter) + ")";
    if (engine::apply_parameter(letter, value) != 1) return bad + SET_FORM + ")";
    return "";
}

std::string take_memory(ThinkOptions& o, const char* text) {
    return platform::parse_size(text, o.memory) ? "" : platform::bad_memory_size(text);
}

using ThinkOption = Option<ThinkOptions>;

const ThinkOption OPTIONS[] = {
    {.name = "--time",
     .value_name = "SECONDS",
     .kind = OptionKind::seconds,
     .whole = &ThinkOptions::time_ms,
     .seen = &ThinkOptions::timed,
     .help = "wall time for the whole move, above 0 up to 3600 seconds,\n"
             "to the millisecond (0.05 allowed)"},
    {.name = "--iq",
     .value_name = "N",
     .kind = OptionKind::number,
     .low = 0,
     .high = engine::MAX_IQ_LEVEL,
     .whole = &ThinkOptions::iq,
     .seen = &ThinkOptions::fixed,
     .help = "one search at depth N, {range}, reproducible. N is the\n"
             "IQ parameter, counted in units of about ten to a ply: the\n"
             "game's default --iq 20 is a very shallow search of about\n"
             "two plies, and each 10 more looks about one ply deeper"},
    {.name = "--depth",
     .value_name = "D",
     .kind = OptionKind::number,
     .low = 1,
     .high = 100,
     .whole = &ThinkOptions::depth,
     .seen = &ThinkOptions::deep,
     .help = "the master engine: one search to D plies, {range},\n"
             "reproducible"},
    {.name = "--engine",
     .value_name = "NAME",
     .kind = OptionKind::value,
     .take = take_engine,
     .seen = &ThinkOptions::engine_named,
     .takes = "classic or master",
     .help = "classic, the game's engine (the default), or master, the\n"
             "stronger engine for analysis: it takes --time or --depth"},
    {.name = "--set",
     .value_name = "L=V",
     .kind = OptionKind::value,
     .take = apply_setting,
     .seen = &ThinkOptions::set,
     .takes = SET_FORM,
     .help = "an engine parameter as the game's / editor takes it\n"
             "(A at most 15, I 0 to 300, T not negative); repeatable.\n"
             "The opening book is off unless --set B=1"},
    {.name = "--memory",
     .value_name = "SIZE",
     .kind = OptionKind::value,
     .take = take_memory,
     .takes = platform::MEMORY_SIZES,
     .help = "memory budget in bytes, or with a K, M or G suffix, as the\n"
             "game's --memory (default 20M)"},
    {.name = "--egdb",
     .value_name = "DIR",
     .kind = OptionKind::text,
     .text = &ThinkOptions::egdb,
     .takes = "a folder name",
     .help = "the endgame database (tavro egdb) scores its positions:\n"
             "score db win, db loss or db draw, and the move keeps the\n"
             "result (default $XDG_DATA_HOME/tavro/egdb when it exists)"},
};

const CommandLine<ThinkOptions> COMMAND_LINE = {TOOL, OPTIONS};

constexpr const char* USAGE =
    "usage: tavro think FEN [--engine NAME] [--time SECONDS | --iq N | --depth D] "
    "[--set LETTER=VALUE ...] [--memory SIZE] [--egdb DIR]";

// The options each engine takes alone; 0 or 2 after the message.
int check_engine_options(const ThinkOptions& o) {
    if (o.master && o.fixed)
        return fail(TOOL, "--iq is the classic engine's; master takes --depth");
    if (o.master && o.set) return fail(TOOL, "--set is the classic engine's parameters");
    if (o.master && !o.egdb.empty())
        return fail(TOOL, "--egdb is the classic engine's (the master engine takes none yet)");
    if (!o.master && o.deep) return fail(TOOL, "--depth is the master engine's (--engine master)");
    if (o.timed && o.deep) return fail(TOOL, "--time and --depth exclude each other");
    return 0;
}

int parse_options(int argc, char** argv, ThinkOptions& o) {
    if (argc < 3) return fail(TOOL, USAGE);
    set_defaults<ThinkOptions>(OPTIONS, o);
    o.fen = argv[2];
    if (int status = read_options(COMMAND_LINE, argc, argv, 3, o)) return status;
    if (o.timed && o.fixed) return fail(TOOL, "--time and --iq exclude each other");
    return check_engine_options(o);
}

// The start-up tables, on the seed-1 sequence, before the options: --set
// changes the parameters they set.
void prepare_engine() {
    prepare_tool_engine(0);  // the table's block comes from the memory plan
    engine::params.book_on = 0;
}

// A table as the game's budget would give it (taken once: a later call, in
// the tests, keeps the table it finds). 0, or 1 after the game's
// "Out of memory!" reason when the budget holds no table.
int take_table(int64_t memory) {
    if (engine::trans_table.base != nullptr) return 0;
    const int64_t budget = memory > 0 ? memory : platform::default_memory_budget();
    const console::MemoryPlan plan = console::plan_memory(static_cast<int32_t>(budget));
    if (console::take_table_block(plan)) return 0;
    std::fprintf(stderr, "tavro think: %s\n", console::out_of_memory_reason(plan).c_str());
    return 1;
}

// The limit of the move: a fixed depth, the wall time, or the parameters.
engine::MoveLimit move_limit(const ThinkOptions& o) {
    engine::MoveLimit limit;
    if (o.fixed) limit.iq_level = static_cast<int16_t>(o.iq);
    if (o.timed) limit.wall_ms = o.time_ms;
    return limit;
}

std::string move_name(const rules::Square* path, int count) {
    char text[rules::MOVE_TEXT_SIZE];
    rules::write_move_text(text, sizeof text, path, count, false);
    return text;
}

std::string move_name(int16_t from, int16_t to) {
    const rules::Square path[2] = {from, to};
    return move_name(path, 2);
}

// The best line of the move's first search, as from-to moves.
std::string line_text(const engine::ChosenMove& m) {
    std::string out;
    for (int k = 0; k < m.line_length; ++k) {
        const uint16_t e = m.line[k];
        if (!out.empty()) out.push_back(' ');
        out.append(move_name(static_cast<int16_t>(e & 255), static_cast<int16_t>(e >> 8)));
    }
    return out;
}

// The position on the standard board; the standard start counts as the
// start of a game, so the book (when asked for) can answer it.
bool set_up_position(const char* fen, notation::FenPosition& position) {
    rules::variant = rules::Variant{};
    const std::string text = notation::fen_of_argument(fen);  // a PDN [FEN "..."] tag too
    const notation::FenError error = notation::start_game_at_fen(text.c_str(), position);
    if (error != notation::FenError::none) {
        fail(TOOL, "bad FEN " + platform::quoted(fen) + ": " + notation::fen_error_text(error));
        return false;
    }
    // A side to move alone ("B") is no position to search.
    bool pieces = false;
    for (const int16_t code : position.codes) pieces = pieces || code != rules::EMPTY;
    if (!pieces) {
        fail(TOOL, "bad FEN " + platform::quoted(fen) + ": no piece of either side on the board");
        return false;
    }
    rules::step_result.continue_jump = 0;
    return true;
}

#ifdef TAVRO_EGDB
// A whole move of the root, its hops' cells and the position after it.
struct RootMove {
    std::vector<rules::Square> path;
    egdb::Position after;
};

// Every whole move of the list in place, through the game's make and
// unmake (the board is as before on return).
void list_root_moves(std::vector<rules::Square>& path, std::vector<RootMove>& out) {
    const int n = rules::moves.move_count;
    rules::PlySnapshot snapshot;
    rules::save_snapshot(snapshot);
    rules::StepUndo undo;
    for (int k = 1; k <= n; ++k) {
        const int entry = rules::moves.ply_base + k;
        if (path.empty()) path.push_back(rules::moves.move_from[entry]);
        const size_t keep = path.size();
        path.push_back(static_cast<rules::Square>(rules::moves.move_from[entry] +
                                                  rules::moves.move_step[entry]));
        rules::make_step(static_cast<int16_t>(k), undo);  // k of this ply's list
        if (rules::step_result.continue_jump) {
            list_root_moves(path, out);
        } else {
            out.push_back({path, egdb::position_of_board()});
        }
        rules::unmake_step(snapshot, undo);
        path.resize(keep);
        if (keep == 1) path.clear();
    }
}

// The database's answer for the root, and the moves that keep it.
struct DatabaseRoot {
    egdb::Value value = egdb::Value::unknown;
    std::vector<RootMove> keeping;
};

// The result the opponent must be left with to keep `value`.
egdb::Value kept_by(egdb::Value value) {
    if (value == egdb::Value::win) return egdb::Value::loss;
    if (value == egdb::Value::loss) return egdb::Value::win;
    return egdb::Value::draw;
}

std::unique_ptr<egdb::Database> open_database(const std::string& option) {
    std::error_code error;
    const std::string folder = option.empty() ? egdb::default_folder() : option;
    if (option.empty() && !std::filesystem::is_directory(folder, error)) return nullptr;
    return std::make_unique<egdb::Database>(folder);
}

DatabaseRoot probe_root(egdb::Database& db) {
    DatabaseRoot root;
    const int side = rules::board.side_to_move == rules::WHITE ? egdb::WHITE : egdb::BLACK;
    root.value = db.probe(egdb::position_of_board(), side);
    if (root.value == egdb::Value::unknown) return root;
    rules::reset_move_lists();
    rules::build_piece_lists();
    rules::count_material();
    rules::moves.capture_found = 0;
    rules::step_result.continue_jump = 0;
    rules::generate_moves();
    std::vector<rules::Square> path;
    std::vector<RootMove> all;
    list_root_moves(path, all);
    for (const RootMove& m : all) {
        if (db.probe(m.after, egdb::other(side)) == kept_by(root.value)) root.keeping.push_back(m);
    }
    return root;
}

bool in_database(const DatabaseRoot& root) {
    return root.value != egdb::Value::unknown;
}

const char* db_score(egdb::Value value) {
    if (value == egdb::Value::win) return "db win";
    if (value == egdb::Value::loss) return "db loss";
    return "db draw";
}

// The move line of a database position: the engine's move when it keeps
// the result (the board now holds the position after it), else the first
// move that does, alone in its line.
int print_database_move(const engine::ChosenMove& m, const DatabaseRoot& root, double seconds) {
    const egdb::Position after = egdb::position_of_board();
    std::string move = move_name(m.path, m.hops + 1);
    std::string line = line_text(m);
    bool kept = root.keeping.empty();
    for (const RootMove& k : root.keeping) kept = kept || k.after == after;
    if (!kept) {
        const std::vector<rules::Square>& path = root.keeping.front().path;
        move = move_name(path.data(), static_cast<int>(path.size()));
        line = move;
    }
    std::printf("move %s score %s nodes %llu time %.3f ply %u line %s\n", move.c_str(),
                db_score(root.value), static_cast<unsigned long long>(m.nodes), seconds,
                static_cast<unsigned>(m.max_ply), line.c_str());
    return 0;
}

#else
// The browser build has no endgame database: no position is in it.
struct DatabaseRoot {};
bool in_database(const DatabaseRoot&) {
    return false;
}
std::unique_ptr<DatabaseRoot> open_database(const std::string&) {
    return nullptr;
}
DatabaseRoot probe_root(DatabaseRoot&) {
    return {};
}
int print_database_move(const engine::ChosenMove&, const DatabaseRoot&, double) {
    return 0;
}
#endif

}  // namespace

const char* think_help() {
    static const std::string text =
        std::string(
            "Usage: tavro think FEN [OPTION]...\n"
            "Searches one position with the game's engine and prints one line:\n"
            "  move 22-15-8 score S nodes N time SECONDS ply P line 22-15-8 ...\n"
            "FEN is the position on the standard board, the side to move first:\n"
            "B:W21-32:B1-12 (kings with K, ranges allowed), or a PDN [FEN \"...\"] tag;\n"
            "it must hold a piece of at least one side.\n"
            "\n") +
        option_lines<ThinkOptions>(OPTIONS, 19) +
        "\n"
        "In a position of the endgame database (--egdb) the score is db win, db loss\n"
        "or db draw, and the move keeps that result.\n"
        "Without --time or --iq the move takes the game's time per move (T, 10\n"
        "seconds by default). The score is from the side to move: above 0 when it\n"
        "stands better, a man counting 1220 (parameter M); a won game scores 32000\n"
        "less the plies to the win, a lost one the negative of that. A forced move is\n"
        "played without a search: score 0, nodes 0.\n"
        "With --engine master the line is\n"
        "  move 22-15-8 score S nodes N time SECONDS depth D seldepth SD line ...\n"
        "with the depth searched to the end and the deepest ply reached; its score\n"
        "counts a man as 100, and --memory is the size of its table (default 32M).\n"
        "Exit status: 0 a move or \"move none\" (the side to move has no move), 1 an\n"
        "internal error of the engine or a --memory too small for its table, 2 a bad\n"
        "command line.\n";
    return text.c_str();
}

int think_command(int argc, char** argv) {
    prepare_engine();
    ThinkOptions o;
    if (int status = parse_options(argc, argv, o)) return status;
    notation::FenPosition position;
    if (!set_up_position(o.fen, position)) return 2;
    if (o.master) {
        MasterThinkLimits limits;
        limits.depth = o.depth;
        limits.time_ms = o.timed ? o.time_ms : 0;
        limits.table_bytes = o.memory;
        return think_with_master(position, limits);
    }
    if (int status = take_table(o.memory)) return status;
    DatabaseRoot root;
    if (const auto db = open_database(o.egdb)) root = probe_root(*db);
    engine::search_hooks.watch_keys = 0;                      // nobody at a keyboard
    const int64_t start_us = platform::clock_microseconds();  // the wall clock of --time
    engine::ChosenMove m;
    try {
        m = engine::choose_move(move_limit(o));
    } catch (const platform::ProgramExit&) {
        // An internal error of the engine ("Ply overflow!", "Scan:", ...),
        // already reported on stderr: never a move line.
        return 1;
    }
    const double seconds = static_cast<double>(platform::clock_microseconds() - start_us) / 1e6;
    if (m.outcome == engine::MoveOutcome::illegal) {
        std::fputs("BUG! Illegal comp move ??\n", stderr);
        return 1;
    }
    if (m.hops == 0) {
        std::printf("move none (%s to move has no move)\n",
                    position.side_to_move == rules::WHITE ? "White" : "Black");
        return 0;
    }
    if (in_database(root)) return print_database_move(m, root, seconds);
    // The engine scores from White's side; the line speaks for the side to move.
    const int score = position.side_to_move == rules::WHITE ? m.score : -m.score;
    std::printf("move %s score %d nodes %llu time %.3f ply %u line %s\n",
                move_name(m.path, m.hops + 1).c_str(), score,
                static_cast<unsigned long long>(m.nodes), seconds, static_cast<unsigned>(m.max_ply),
                line_text(m).c_str());
    return 0;
}

}  // namespace tools
