// `tavro perft DEPTH [--width W] [--height H] [--parity P] [--men N] [--divide]`.
#include "tools/perft_command.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rules/board.h"
#include "rules/move_text.h"
#include "rules/perft.h"
#include "tools/command_args.h"

namespace play {

namespace {

constexpr int MAX_PERFT_DEPTH = 30;

struct PerftOptions {
    int depth = 0;
    int width = 8;
    int height = 8;
    int parity = 0;
    int men = -1;  // -1: the variant's default
    bool divide = false;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "tavro perft: %s\n", message.c_str());
    return 2;
}

// An option with a whole-number value and its range.
struct NumberOption {
    const char* name;
    int low;
    int high;
    int PerftOptions::*field;
};

const NumberOption NUMBER_OPTIONS[] = {
    {"--width", 4, 10, &PerftOptions::width},
    {"--height", 4, 10, &PerftOptions::height},
    {"--parity", 0, 1, &PerftOptions::parity},
    {"--men", 1, 25, &PerftOptions::men},
};

// "(a whole number from 4 to 10)"
std::string range_text(int low, int high) {
    return "(a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ")";
}

// Fills `o` from argv[2..]; returns 0 or the exit status of the error.
int parse_options(int argc, char** argv, PerftOptions& o) {
    if (argc < 3)
        return fail(
            "usage: tavro perft DEPTH [--width W] [--height H] [--parity P] [--men N] [--divide]");
    if (!parse_number(argv[2], 1, MAX_PERFT_DEPTH, o.depth))
        return fail("bad DEPTH " + quoted(argv[2]) + " " + range_text(1, MAX_PERFT_DEPTH));
    for (int i = 3; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(a, "--divide") == 0) {
            o.divide = true;
            continue;
        }
        const NumberOption* option = nullptr;
        for (const NumberOption& n : NUMBER_OPTIONS) {
            if (std::strcmp(a, n.name) == 0) option = &n;
        }
        if (option == nullptr) return fail("unknown option " + quoted(a));
        const std::string range = range_text(option->low, option->high);
        if (v == nullptr) return fail(std::string(a) + " needs a value " + range);
        if (!parse_number(v, option->low, option->high, o.*(option->field)))
            return fail(std::string("bad value for ") + a + ": " + quoted(v) + " " + range);
        ++i;
    }
    const int most = o.width * o.height / 4;
    if (o.men > most)
        return fail("--men " + std::to_string(o.men) +
                    " is more than width * height / 4 = " + std::to_string(most));
    return 0;
}

void set_up(const PerftOptions& o) {
    rules::variant = rules::make_variant(o.width, o.height, o.parity, o.men, rules::Normal);
    rules::setup_board(1);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void print_line(int depth, uint64_t count, double seconds) {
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
    for (int k = 1; k <= divide.move_count; ++k) {
        const rules::Square path[2] = {divide.from[k], divide.to[k]};
        char text[rules::MOVE_TEXT_SIZE];
        rules::write_move_text(text, sizeof text, path, 2, false);
        std::printf("%s: %llu\n", text, static_cast<unsigned long long>(divide.paths[k]));
    }
    print_line(o.depth, total, seconds);
    if (overflow) return fail("a line ran deeper than the move lists hold");
    return 0;
}

}  // namespace

const char* perft_help() {
    return "Usage: tavro perft DEPTH [OPTION]...\n"
           "Counts the complete moves (a multi-jump counts as one) from the initial\n"
           "position of a variant, one line per depth from 1 to DEPTH (1 to 30) with the\n"
           "count, the time and the moves per second.\n"
           "\n"
           "  --width W    board width, 4 to 10 (default 8)\n"
           "  --height H   board height, 4 to 10 (default 8)\n"
           "  --parity P   0 or 1: which colour of square is played on (default 0)\n"
           "  --men N      men per side, 1 to 25 and at most width * height / 4\n"
           "               (default: the board's own)\n"
           "  --divide     the count at DEPTH under each first move\n"
           "  -h, --help   show this help and exit\n"
           "\n"
           "Exit status: 0 done, 2 a bad command line or a line deeper than the move\n"
           "lists hold.\n";
}

int perft_command(int argc, char** argv) {
    PerftOptions o;
    if (int status = parse_options(argc, argv, o)) return status;
    set_up(o);
    if (o.divide) return run_divide(o);
    for (int depth = 1; depth <= o.depth; ++depth) {
        bool overflow = false;
        auto start = std::chrono::steady_clock::now();
        uint64_t count = rules::perft(depth, &overflow);
        print_line(depth, count, seconds_since(start));
        std::fflush(stdout);
        if (overflow) return fail("a line ran deeper than the move lists hold");
    }
    return 0;
}

}  // namespace play
