// `tavro perft DEPTH [--width W] [--height H] [--parity P] [--men N] [--divide]`.
#include "tools/perft_command.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/parse_text.h"
#include "rules/board.h"
#include "rules/move_text.h"
#include "rules/perft.h"
#include "tools/command_args.h"
#include "tools/option_table.h"

namespace tools {

namespace {

constexpr const char* TOOL = "perft";
// Bounds the parsing and its error message; perft_help spells the 30 out in its text, so the two
// have to change together.
constexpr int MAX_PERFT_DEPTH = 30;

// depth is read from argv[2] by parse_options and has no table entry; the other fields get their
// starting values from OPTIONS through set_defaults.
struct PerftOptions {
    int depth = 0;
    int width = 0;
    int height = 0;
    int parity = 0;
    int men = 0;
    bool divide = false;
};

using PerftOption = Option<PerftOptions>;

// The usage line and the help list the options in this order. The -1 of --men lies outside its
// range, so it can only mean that the option was not given. Its upper limit of 25 is what the
// largest board allows, 10 * 10 / 4.
const PerftOption OPTIONS[] = {
    {.name = "--width",
     .value_name = "W",
     .kind = OptionKind::number,
     .low = 4,
     .high = 10,
     .fallback = 8,
     .whole = &PerftOptions::width,
     .help = "board width, {range} (default {default})"},
    {.name = "--height",
     .value_name = "H",
     .kind = OptionKind::number,
     .low = 4,
     .high = 10,
     .fallback = 8,
     .whole = &PerftOptions::height,
     .help = "board height, {range} (default {default})"},
    {.name = "--parity",
     .value_name = "P",
     .kind = OptionKind::number,
     .low = 0,
     .high = 1,
     .fallback = 0,
     .whole = &PerftOptions::parity,
     .help = "0 or 1: which colour of square is played on (default {default})"},
    {.name = "--men",
     .value_name = "N",
     .kind = OptionKind::number,
     .low = 1,
     .high = 25,
     .fallback = -1,  // the variant's default
     .whole = &PerftOptions::men,
     .help = "men per side, {range} and at most width * height / 4\n(default: the board's own)"},
    {.name = "--divide",
     .flag = &PerftOptions::divide,
     .help = "the count at DEPTH under each first move"},
};

// No positional reader is set, so any further word that is not an option is an error.
const CommandLine<PerftOptions> COMMAND_LINE = {TOOL, OPTIONS};

// "usage: tavro perft DEPTH [--width W] ... [--divide]"
std::string usage() {
    std::string out = "usage: tavro perft DEPTH";
    for (const PerftOption& option : OPTIONS) {
        out = out + " [" + option.name;
        if (option.value_name != nullptr) out = out + " " + option.value_name;
        out += "]";
    }
    return out;
}

// Fills `o` from argv[2..]; returns 0 or the exit status of the error.
int parse_options(int argc, char** argv, PerftOptions& o) {
    if (argc < 3) return fail(TOOL, usage());
    set_defaults<PerftOptions>(OPTIONS, o);
    // DEPTH has to be the first argument: an option in its place is reported as a bad DEPTH.
    if (!platform::parse_number(argv[2], 1, MAX_PERFT_DEPTH, o.depth))
        return fail(TOOL, "bad DEPTH " + platform::quoted(argv[2]) + " (" +
                              value_taken(nullptr, OptionKind::number, 1, MAX_PERFT_DEPTH) + ")");
    if (int status = read_options(COMMAND_LINE, argc, argv, 3, o)) return status;
    // Checked only after all options are read, since --men may come before --width. The division
    // rounds down: a 5 by 5 board allows 25 / 4 = 6 men. The default of -1 always passes.
    const int most = o.width * o.height / 4;
    if (o.men > most)
        return fail(TOOL, "--men " + std::to_string(o.men) +
                              " is more than width * height / 4 = " + std::to_string(most));
    return 0;
}

void set_up(const PerftOptions& o) {
    // The variant has to be in place before setup_board, which is not passed the board's size or
    // men. The counting functions take no position either, so this runs before them.
    rules::variant = rules::make_variant(o.width, o.height, o.parity, o.men, rules::Normal);
    rules::setup_board(1);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void print_line(int depth, uint64_t count, double seconds) {
    // A short count can measure as zero seconds; the rate is then shown as 0 instead of dividing
    // by zero.
    double rate = seconds > 0 ? static_cast<double>(count) / seconds : 0.0;
    std::printf("depth %2d  %14llu moves  %9.3f s  %12.0f moves/s\n", depth,
                static_cast<unsigned long long>(count), seconds, rate);
}

int run_divide(const PerftOptions& o) {
    static rules::PerftDivide divide;
    bool overflow = false;
    auto start = std::chrono::steady_clock::now();
    uint64_t total = rules::perft_divide(o.depth, divide, &overflow);
    double seconds = seconds_since(start);
    // The entries are numbered from 1, so the last one is move_count itself.
    for (int k = 1; k <= divide.move_count; ++k) {
        const rules::Square path[2] = {divide.from[k], divide.to[k]};
        char text[rules::MOVE_TEXT_SIZE];
        rules::write_move_text(text, sizeof text, path, 2, false);
        std::printf("%s: %llu\n", text, static_cast<unsigned long long>(divide.paths[k]));
    }
    print_line(o.depth, total, seconds);
    // The counts are printed even when a line overflowed; the error and exit status 2 follow them.
    if (overflow) return fail(TOOL, "a line ran deeper than the move lists hold");
    return 0;
}

}  // namespace

const char* perft_help() {
    static const std::string text =
        "Usage: tavro perft DEPTH [OPTION]...\n"
        "Counts the complete moves (a multi-jump counts as one) from the initial\n"
        "position of a variant, one line per depth from 1 to DEPTH (1 to 30) with the\n"
        "count, the time and the moves per second.\n"
        "\n" +
        option_lines<PerftOptions>(OPTIONS, 15) +
        "\n"
        "Exit status: 0 done, 2 a bad command line or a line deeper than the move\n"
        "lists hold.\n";
    return text.c_str();
}

int perft_command(int argc, char** argv) {
    PerftOptions o;
    if (int status = parse_options(argc, argv, o)) return status;
    set_up(o);
    if (o.divide) return run_divide(o);
    // Each depth is counted afresh, but the board is set up only once, so the loop relies on perft
    // leaving the initial position in place.
    for (int depth = 1; depth <= o.depth; ++depth) {
        bool overflow = false;
        auto start = std::chrono::steady_clock::now();
        uint64_t count = rules::perft(depth, &overflow);
        print_line(depth, count, seconds_since(start));
        // Shows each line before the next, usually much longer count begins, even when the output
        // goes to a pipe or file.
        std::fflush(stdout);
        // Stops at the first depth that overflows, after its line is printed; deeper counts are
        // not tried.
        if (overflow) return fail(TOOL, "a line ran deeper than the move lists hold");
    }
    return 0;
}

}  // namespace tools
