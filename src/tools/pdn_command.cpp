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
#include "tools/option_table.h"
#include "tools/same_file.h"

namespace tools {

namespace {

const char* const USAGE =
    "usage: tavro pdn check FILE...\n"
    "       tavro pdn import FILE.pdn [--game N] -o GAMEFILE\n"
    "       tavro pdn export GAMEFILE [-o FILE.pdn] [--rules normal|kamikazi|king-race]\n";

constexpr const char* TOOL = "pdn";

// The command line of import and export.
struct PdnArgs {
    // Both names point into argv and are not copied. nullptr means not given: no table entry names
    // these fields, so set_defaults leaves them alone.
    const char* input = nullptr;
    const char* output = nullptr;
    // Set to 1 by set_defaults on import; export's table has no --game, so there it stays 0 and is
    // not read.
    int game = 0;       // the game import takes
    int rule_mode = 0;  // a saved game holds none: it is played under this one
};

// Never refuses, as "" means accepted to take_option. When -o is given twice the last name wins.
std::string take_output(PdnArgs& a, const char* text) {
    a.output = text;
    return "";
}

// The input file: the first argument that is no option.
bool take_input(PdnArgs& a, const char* text) {
    // A false here makes read_options stop with "unknown option", which is how a second file name
    // is rejected. A name that begins with '-' can therefore be given only as the value of -o.
    if (a.input != nullptr || text[0] == '-') return false;
    a.input = text;
    return true;
}

using PdnOption = Option<PdnArgs>;

const PdnOption GAME = {.name = "--game",
                        .value_name = "N",
                        .kind = OptionKind::number,
                        .low = 1,
                        .high = 1000000,
                        .fallback = 1,
                        .whole = &PdnArgs::game,
                        .help = "the game to import, {range}"};
// A value option with its own reader, because the text kind writes a std::string and the field
// here is a plain pointer into argv.
const PdnOption OUTPUT = {.name = "-o",
                          .value_name = "FILE",
                          .kind = OptionKind::value,
                          .take = take_output,
                          .missing = "-o needs a file name",
                          .help = "the file to write"};
// Without a help text option_lines would leave this option out, so pdn_help describes RULES in its
// own words. The default is set through the table like any other.
const PdnOption RULES = {.name = "--rules",
                         .kind = OptionKind::rules,
                         .fallback = rules::Normal,
                         .whole = &PdnArgs::rule_mode};

// The arrays hold copies of the options above, so they have to be defined after them. The command
// lines below only view the arrays.
const PdnOption IMPORT_OPTIONS[] = {GAME, OUTPUT};
const PdnOption EXPORT_OPTIONS[] = {OUTPUT, RULES};
const CommandLine<PdnArgs> IMPORT_LINE = {TOOL, IMPORT_OPTIONS, "", take_input};
const CommandLine<PdnArgs> EXPORT_LINE = {TOOL, EXPORT_OPTIONS, "", take_input};

}  // namespace

// On success board_fen reads the current board, not r, so the line has to be made right after the
// replay, before another game changes the position.
std::string pdn_report_line(int number, const notation::PdnReplay& r) {
    if (r.error == notation::PdnError::none) {
        return "game " + std::to_string(number) + ": ok, " + std::to_string(r.plies) +
               (r.plies == 1 ? " ply, " : " plies, ") + notation::board_fen();
    }
    return "game " + std::to_string(number) + ": error at ply " + std::to_string(r.ply) + " (\"" +
           r.text + "\"): " + notation::pdn_error_text(r.error);
}

namespace {

// The games of one file, each replayed and reported as it is read; false
// when a read of the file failed.
bool check_file(const char* name, int& games, int& bad) {
    // games and bad are running totals over the files of one command, so this function adds to
    // them and does not reset them.
    console::PdnFile file(name);
    if (!file.is_open()) {
        fail(TOOL, std::string("cannot read ") + name);
        return false;
    }
    notation::PdnGame game;
    // next gives false at the end of the file and also when a read fails; read_error after the
    // loop tells the two apart. Games count from 1 in each file.
    for (int number = 1; file.next(game); ++number) {
        const notation::PdnReplay r = notation::replay_pdn_game(game);
        std::printf("%s\n", pdn_report_line(number, r).c_str());
        ++games;
        if (r.error != notation::PdnError::none) ++bad;
    }
    if (file.read_error().empty()) return true;
    std::fflush(stdout);  // the games before the failure come first
    fail(TOOL, std::string("cannot read ") + name + ": " + file.read_error());
    return false;
}

int check(int argc, char** argv) {
    if (argc < 4) return fail(TOOL, USAGE);
    int status = 0;
    int games = 0;
    int bad = 0;
    for (int i = 3; i < argc; ++i) {
        // argv[3] is the first file, so argc is 5 with two files: the name is printed as a heading
        // only when there is more than one.
        if (argc > 4) std::printf("%s:\n", argv[i]);
        // A file that fails does not stop the run: the later files are still checked and the total
        // line is still printed.
        if (!check_file(argv[i], games, bad)) status = 2;
    }
    std::printf("%d games: %d ok, %d with errors\n", games, games - bad, bad);
    // An unreadable file outranks a bad game: with one of each the exit status stays 2, and 1 is
    // returned only when every file was read.
    if (status == 0 && bad > 0) status = 1;
    return status;
}

// "cannot write OUT: it is the input file", when the output is the input.
bool refuse_overwrite(const char* input, const char* output) {
    // Prints the error itself and returns true, so a caller only has to return 2. It needs both
    // names, which is why export asks only when -o was given.
    if (!same_file(input, output)) return false;
    fail(TOOL, std::string("cannot write ") + output + ": it is the input file");
    return true;
}

int import_game(int argc, char** argv) {
    PdnArgs args;
    // Defaults come before the reading, since read_options writes only the fields of options that
    // were given.
    set_defaults<PdnArgs>(IMPORT_OPTIONS, args);
    if (int status = read_options(IMPORT_LINE, argc, argv, 3, args)) return status;
    const char* input = args.input;
    const char* output = args.output;
    if (input == nullptr) return fail(TOOL, "import needs a PDN file to read");
    if (output == nullptr) return fail(TOOL, "import needs -o GAMEFILE, the saved game to write");
    const int number = args.game;
    if (refuse_overwrite(input, output)) return 2;
    // Read up to game N, and no further.
    console::PdnFile file(input);
    if (!file.is_open()) return fail(TOOL, std::string("cannot read ") + input);
    notation::PdnGame game;
    // With --game 3 next is called three times and game is left holding the third; the count is
    // tested first, so a fourth is never read.
    int read = 0;
    while (read < number && file.next(game)) ++read;
    // Asked before the count is compared, or a failed read would be reported as a missing game.
    if (!file.read_error().empty())
        return fail(TOOL, std::string("cannot read ") + input + ": " + file.read_error());
    if (read < number) return fail(TOOL, "no game " + std::to_string(number) + " in " + input);
    // The replay also plays the game into the shared game state: build_game_image below is given
    // only a buffer, so the image depends on this call having gone through without error.
    const notation::PdnReplay r = notation::replay_pdn_game(game);
    if (r.error != notation::PdnError::none) {
        std::fprintf(stderr, "%s\n", pdn_report_line(number, r).c_str());
        return 1;
    }
    static uint8_t image[console::GAME_IMAGE_BYTES];
    const int32_t length = console::build_game_image(image, sizeof image);
    // A length of 0 means that the game did not fit; nothing has been written by then, so an
    // existing output file is left as it was.
    if (length == 0) {
        std::fprintf(stderr,
                     "tavro pdn: game %d has more than %d steps, too many for a game file\n",
                     number, console::GAME_FILE_MAX_MOVES);
        return 1;
    }
    if (!platform::replace_file(output, image, length))
        return fail(TOOL, std::string("cannot write ") + output);
    return 0;
}

int export_game(int argc, char** argv) {
    PdnArgs args;
    set_defaults<PdnArgs>(EXPORT_OPTIONS, args);
    if (int status = read_options(EXPORT_LINE, argc, argv, 3, args)) return status;
    const char* input = args.input;
    const char* output = args.output;
    if (input == nullptr) return fail(TOOL, USAGE);
    const int rule_mode = args.rule_mode;
    if (output != nullptr && refuse_overwrite(input, output)) return 2;
    static uint8_t image[console::GAME_IMAGE_BYTES];
    const int32_t count = platform::read_file(input, image, sizeof image);
    if (count < 0) return fail(TOOL, std::string("cannot read ") + input);
    // Has to be set before take_game_image, because the saved game is played under the mode in
    // force.
    rules::variant.rule_mode = static_cast<int16_t>(rule_mode);
    if (console::take_game_image(image, count) != 0)
        return fail(TOOL, std::string("not a saved game: ") + input);
    // Only the header is passed: the moves come from the game that take_game_image has just
    // loaded.
    const std::string text = notation::write_pdn_game(console::pdn_header_for_save());
    if (output == nullptr) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (!platform::replace_file(output, text.data(), static_cast<int32_t>(text.size())))
        return fail(TOOL, std::string("cannot write ") + output);
    return 0;
}

}  // namespace

const char* pdn_help() {
    // Built on the first call and kept for the rest of the run, so the returned pointer stays
    // valid. Import's table is enough for the list, as it includes the -o that export shares.
    static const std::string text =
        std::string(
            "Usage: tavro pdn check FILE...\n"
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
            "\n") +
        option_lines<PdnArgs>(IMPORT_OPTIONS, 15) +
        "\n"
        "Exit status: 0 done (every game legal), 1 a game with an illegal move or\n"
        "one that cannot be converted, 2 a file that cannot be read or written, or a\n"
        "bad command line.\n";
    return text.c_str();
}

int pdn_command(int argc, char** argv) {
    // Guards argv[2]. Each command gets the whole argv and starts reading its own arguments at
    // index 3.
    if (argc < 3) return fail(TOOL, USAGE);
    if (std::strcmp(argv[2], "check") == 0) return check(argc, argv);
    if (std::strcmp(argv[2], "import") == 0) return import_game(argc, argv);
    if (std::strcmp(argv[2], "export") == 0) return export_game(argc, argv);
    return fail(TOOL, USAGE);
}

}  // namespace tools
