// `tavro pdn check FILE...`, `tavro pdn import FILE.pdn [--game N] -o GAMEFILE`
// and `tavro pdn export GAMEFILE [-o FILE.pdn]`.
#include "tools/pdn_command.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "console/game_file.h"
#include "console/pdn_files.h"
#include "notation/fen.h"
#include "notation/pdn.h"
#include "platform/files.h"
#include "rules/game_record.h"
#include "tools/command_args.h"
#include "tools/same_file.h"

namespace play {

namespace {

const char* const USAGE =
    "usage: tavro pdn check FILE...\n"
    "       tavro pdn import FILE.pdn [--game N] -o GAMEFILE\n"
    "       tavro pdn export GAMEFILE [-o FILE.pdn] [--rules normal|kamikazi|king-race]\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "tavro pdn: %s\n", message.c_str());
    return 2;
}

constexpr long MAX_GAME_NUMBER = 1000000;
// Plain text, so nothing is allocated before the tool's entry can catch it.
constexpr const char* GAME_RANGE = "(a whole number from 1 to 1000000)";
constexpr const char* RULES_RANGE = "(normal, kamikazi or king-race)";

// "bad value for --game: '0' (a whole number ...)", or that the value is missing.
int fail_value(const char* option, const char* value, const std::string& range) {
    if (value == nullptr) return fail(std::string(option) + " needs a value " + range);
    return fail(std::string("bad value for ") + option + ": " + quoted(value) + " " + range);
}

}  // namespace

std::string pdn_report_line(int number, const engine::PdnReplay& r) {
    if (r.error == engine::PdnError::none) {
        return "game " + std::to_string(number) + ": ok, " + std::to_string(r.plies) +
               (r.plies == 1 ? " ply, " : " plies, ") + engine::board_fen();
    }
    return "game " + std::to_string(number) + ": error at ply " + std::to_string(r.ply) + " (\"" +
           r.text + "\"): " + engine::pdn_error_text(r.error);
}

namespace {

// The games of one file, each replayed and reported as it is read; false
// when a read of the file failed.
bool check_file(const char* name, int& games, int& bad) {
    PdnFile file(name);
    if (!file.is_open()) {
        fail(std::string("cannot read ") + name);
        return false;
    }
    engine::PdnGame game;
    for (int number = 1; file.next(game); ++number) {
        const engine::PdnReplay r = engine::replay_pdn_game(game);
        std::printf("%s\n", pdn_report_line(number, r).c_str());
        ++games;
        if (r.error != engine::PdnError::none) ++bad;
    }
    if (file.read_error().empty()) return true;
    std::fflush(stdout);  // the games before the failure come first
    fail(std::string("cannot read ") + name + ": " + file.read_error());
    return false;
}

int check(int argc, char** argv) {
    if (argc < 4) return fail(USAGE);
    int status = 0;
    int games = 0;
    int bad = 0;
    for (int i = 3; i < argc; ++i) {
        if (argc > 4) std::printf("%s:\n", argv[i]);
        if (!check_file(argv[i], games, bad)) status = 2;
    }
    std::printf("%d games: %d ok, %d with errors\n", games, games - bad, bad);
    if (status == 0 && bad > 0) status = 1;
    return status;
}

// "cannot write OUT: it is the input file", when the output is the input.
bool refuse_overwrite(const char* input, const char* output) {
    if (!same_file(input, output)) return false;
    fail(std::string("cannot write ") + output + ": it is the input file");
    return true;
}

// The value after an option, or nullptr when it is missing.
const char* option_value(int argc, char** argv, int& i) {
    return i + 1 < argc ? argv[++i] : nullptr;
}

int import_game(int argc, char** argv) {
    const char* input = nullptr;
    const char* output = nullptr;
    long number = 1;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0) {
            const char* v = option_value(argc, argv, i);
            if (!parse_number(v, 1, MAX_GAME_NUMBER, number))
                return fail_value("--game", v, GAME_RANGE);
        } else if (std::strcmp(argv[i], "-o") == 0) {
            output = option_value(argc, argv, i);
            if (output == nullptr) return fail("-o needs a file name");
        } else if (input == nullptr && argv[i][0] != '-') {
            input = argv[i];
        } else {
            return fail("unknown option " + quoted(argv[i]));
        }
    }
    if (input == nullptr) return fail("import needs a PDN file to read");
    if (output == nullptr) return fail("import needs -o GAMEFILE, the saved game to write");
    if (refuse_overwrite(input, output)) return 2;
    // Read up to game N, and no further.
    PdnFile file(input);
    if (!file.is_open()) return fail(std::string("cannot read ") + input);
    engine::PdnGame game;
    long read = 0;
    while (read < number && file.next(game)) ++read;
    if (!file.read_error().empty())
        return fail(std::string("cannot read ") + input + ": " + file.read_error());
    if (read < number) return fail("no game " + std::to_string(number) + " in " + input);
    const engine::PdnReplay r = engine::replay_pdn_game(game);
    if (r.error != engine::PdnError::none) {
        std::fprintf(stderr, "%s\n", pdn_report_line(static_cast<int>(number), r).c_str());
        return 1;
    }
    static uint8_t image[console::GAME_IMAGE_BYTES];
    const int32_t length = console::build_game_image(image, sizeof image);
    if (length == 0) {
        std::fprintf(stderr,
                     "tavro pdn: game %ld has more than %d steps, too many for a game file\n",
                     number, console::GAME_FILE_MAX_MOVES);
        return 1;
    }
    if (!platform::replace_file(output, image, length))
        return fail(std::string("cannot write ") + output);
    return 0;
}

int export_game(int argc, char** argv) {
    const char* input = nullptr;
    const char* output = nullptr;
    int rule_mode = rules::Normal;  // a saved game holds none: it is played under this one
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0) {
            output = option_value(argc, argv, i);
            if (output == nullptr) return fail("-o needs a file name");
        } else if (std::strcmp(argv[i], "--rules") == 0) {
            const char* v = option_value(argc, argv, i);
            if (!parse_rule_mode(v, rule_mode)) return fail_value("--rules", v, RULES_RANGE);
        } else if (input == nullptr && argv[i][0] != '-') {
            input = argv[i];
        } else {
            return fail("unknown option " + quoted(argv[i]));
        }
    }
    if (input == nullptr) return fail(USAGE);
    if (output != nullptr && refuse_overwrite(input, output)) return 2;
    static uint8_t image[console::GAME_IMAGE_BYTES];
    const int32_t count = platform::read_file(input, image, sizeof image);
    if (count < 0) return fail(std::string("cannot read ") + input);
    rules::variant.rule_mode = static_cast<int16_t>(rule_mode);
    if (console::take_game_image(image, count) != 0)
        return fail(std::string("not a saved game: ") + input);
    const std::string text = engine::write_pdn_game(pdn_header_for_save());
    if (output == nullptr) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (!platform::replace_file(output, text.data(), static_cast<int32_t>(text.size())))
        return fail(std::string("cannot write ") + output);
    return 0;
}

}  // namespace

const char* pdn_help() {
    return "Usage: tavro pdn check FILE...\n"
           "       tavro pdn import FILE.pdn [--game N] -o GAMEFILE\n"
           "       tavro pdn export GAMEFILE [-o FILE.pdn] [--rules RULES]\n"
           "Games in Portable Draughts Notation.\n"
           "\n"
           "check   replays every game of the files with the game's rules: one line a\n"
           "        game, \"game N: ok, P plies, FEN\" or \"game N: error at ply K ...\",\n"
           "        then the count\n"
           "import  writes game N (default 1) of FILE.pdn as a saved game that the\n"
           "        game's l loads\n"
           "export  writes a saved game as PDN, to standard output without -o; RULES\n"
           "        is normal (the default), kamikazi or king-race, since a saved game\n"
           "        holds none\n"
           "\n"
           "  --game N     the game to import, 1 to 1000000\n"
           "  -o FILE      the file to write\n"
           "  -h, --help   show this help and exit\n"
           "\n"
           "Exit status: 0 done (every game legal), 1 a game with an illegal move or\n"
           "one that cannot be converted, 2 a file that cannot be read or written, or a\n"
           "bad command line.\n";
}

int pdn_command(int argc, char** argv) {
    if (argc < 3) return fail(USAGE);
    if (std::strcmp(argv[2], "check") == 0) return check(argc, argv);
    if (std::strcmp(argv[2], "import") == 0) return import_game(argc, argv);
    if (std::strcmp(argv[2], "export") == 0) return export_game(argc, argv);
    return fail(USAGE);
}

}  // namespace play
