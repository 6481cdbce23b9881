// `tavro think FEN [--time SECONDS | --iq N] [--set LETTER=VALUE ...]`.
#include "play/think_command.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine.h"
#include "engine/fen.h"
#include "engine/standalone.h"
#include "engine/trans_table.h"
#include "play/command_args.h"
#include "play/memory_budget.h"
#include "rules/game_record.h"
#include "rules/move_text.h"
#include "rules/movegen.h"
#include "screen/platform/platform.h"

namespace play {

namespace {

struct ThinkOptions {
    const char* fen = nullptr;
    bool timed = false;
    bool fixed = false;
    int32_t time_ms = 0;  // wall time for the move, in milliseconds
    int iq = 0;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "tavro think: %s\n", message.c_str());
    return 2;
}

const std::string TIME_RANGE = std::string("(") + SECONDS_TAKEN + ")";
constexpr const char* IQ_RANGE = "(a whole number from 0 to 300)";
constexpr const char* SET_FORM =
    "(LETTER=VALUE: a parameter letter and a whole number from -32768 to 32767)";

// "bad value for --iq: '1210' (a whole number ...)", or that the value is missing.
int fail_value(const char* option, const char* value, const char* range) {
    if (value == nullptr) return fail(std::string(option) + " needs a value " + range);
    return fail(std::string("bad value for ") + option + ": " + quoted(value) + " " + range);
}

// --set LETTER=VALUE, applied at once; 0, or the status of the error. The
// values the editor would bound are refused, so the search only ever runs
// with values the game itself can set.
int apply_setting(const char* text) {
    if (text == nullptr) return fail(std::string("--set needs a value ") + SET_FORM);
    const std::string bad = std::string("bad --set ") + quoted(text) + " ";
    if (std::strlen(text) < 3 || text[1] != '=') return fail(bad + SET_FORM);
    const char letter = text[0];
    const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    long v = 0;
    if (!is_letter || !parse_number(text + 2, -32768, 32767, v)) return fail(bad + SET_FORM);
    const auto value = static_cast<int16_t>(v);
    if (engine::bounded_parameter(letter, value) != value)
        return fail(bad + "(" + std::string(1, letter) + " takes " + engine::bounded_range(letter) +
                    ")");
    if (engine::apply_parameter(letter, value) != 1) return fail(bad + SET_FORM);
    return 0;
}

int parse_options(int argc, char** argv, ThinkOptions& o) {
    if (argc < 3)
        return fail("usage: tavro think FEN [--time SECONDS | --iq N] [--set LETTER=VALUE ...]");
    o.fen = argv[2];
    for (int i = 3; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (std::strcmp(a, "--time") == 0) {
            if (!parse_seconds(v, o.time_ms)) return fail_value(a, v, TIME_RANGE.c_str());
            o.timed = true;
        } else if (std::strcmp(a, "--iq") == 0) {
            if (!parse_number(v, 0, engine::MAX_IQ_LEVEL, n)) return fail_value(a, v, IQ_RANGE);
            o.fixed = true;
            o.iq = static_cast<int>(n);
        } else if (std::strcmp(a, "--set") == 0) {
            if (int status = apply_setting(v)) return status;
        } else {
            return fail("unknown option " + quoted(a));
        }
        ++i;
    }
    if (o.timed && o.fixed) return fail("--time and --iq exclude each other");
    return 0;
}

// The start-up tables, on the seed-1 sequence, and a table of the usual size
// (taken once: a later call keeps the table it finds).
void prepare_engine() {
    engine::prepare_standalone(0);  // the table's block comes from the memory plan
    engine::params.book_on = 0;
    if (engine::trans_table.base != nullptr) return;
    take_table_block(plan_memory(static_cast<int32_t>(platform::default_memory_budget())));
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
bool set_up_position(const char* fen, engine::FenPosition& position) {
    rules::variant = rules::Variant{};
    const std::string text = engine::fen_of_argument(fen);  // a PDN [FEN "..."] tag too
    const engine::FenError error = engine::start_game_at_fen(text.c_str(), position);
    if (error != engine::FenError::none) {
        fail("bad FEN " + quoted(fen) + ": " + engine::fen_error_text(error));
        return false;
    }
    rules::step_result.continue_jump = 0;
    return true;
}

}  // namespace

int think_command(int argc, char** argv) {
    prepare_engine();
    ThinkOptions o;
    if (int status = parse_options(argc, argv, o)) return status;
    engine::FenPosition position;
    if (!set_up_position(o.fen, position)) return 2;
    engine::search_hooks.watch_keys = 0;  // nobody at a keyboard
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
    std::printf("move %s score %d nodes %llu time %.3f ply %u line %s\n",
                move_name(m.path, m.hops + 1).c_str(), m.score,
                static_cast<unsigned long long>(m.nodes), seconds, static_cast<unsigned>(m.max_ply),
                line_text(m).c_str());
    return 0;
}

}  // namespace play
