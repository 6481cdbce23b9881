// The command line's errors, from the built binary: the exit status, one
// line on stderr that names the allowed range, nothing on stdout.
#include <sstream>
#include <string>

#include "e2e/run_binary.h"

namespace {

class CommandLine : public e2e::BinaryTest {};

const std::string LONG_ARG(200, 'x');

const e2e::Refusal ERROR_CASES[] = {
    {"--memory " + LONG_ARG, "'" + LONG_ARG.substr(0, 60) + "'... (1 to 2147483647 bytes"},
    {"--memory 2147483648", "(1 to 2147483647 bytes, or a number with K, M or G)"},
    {"--scale 17", "'17' (a whole number from 1 to 16)"},
    {"--" + LONG_ARG, "unknown option '--" + LONG_ARG.substr(0, 58) + "'... (try --help)"},
    {"--script script.txt", "option --script needs --headless"},
    {"--headless --script .", ".: cannot read the script"},
    {"--headless --script missing.txt", "missing.txt: cannot read the script"},
    // Exit files are looked at before any play, and a write that fails at
    // the end (a full disk) still says so.
    {"--headless --script script.txt --text-dump none/t.txt",
     "cannot write --text-dump none/t.txt: the folder none does not exist"},
    {"--headless --script script.txt --screenshot .",
     "cannot write --screenshot .: it is a folder"},
    {"--headless --script script.txt --text-dump /dev/full", "cannot write /dev/full"},
    {"--headless --script script.txt --screenshot /dev/full", "cannot write /dev/full"},
    {"perft 0", "bad DEPTH '0' (a whole number from 1 to 30)"},
    {"perft 3 --width 11", "bad value for --width: '11' (a whole number from 4 to 10)"},
    {"perft 3 --height", "--height needs a value (a whole number from 4 to 10)"},
    {"perft 3 --men 26", "'26' (a whole number from 1 to 25)"},
    {"perft 3 --width 4 --height 4 --men 5", "--men 5 is more than width * height / 4 = 4"},
    {"perft 3 --" + LONG_ARG, "unknown option '--" + LONG_ARG.substr(0, 58) + "'..."},
    {"think B:W21-32:B1-12 --iq 1210", "'1210' (a whole number from 0 to 300)"},
    {"think B:W21-32:B1-12 --iq -1", "(a whole number from 0 to 300)"},
    {"think B:W21-32:B1-12 --iq", "--iq needs a value (a whole number from 0 to 300)"},
    {"think B:W21-32:B1-12 --set I=1210", "'I=1210' (I takes 0 to 300)"},
    {"think B:W21-32:B1-12 --set a=16", "'a=16' (a takes at most 15)"},
    {"think B:W21-32:B1-12 --set T=-1", "(T takes 0 or more)"},
    {"think B:W21-32:B1-12 --set E=3", "a whole number from -32768 to 32767"},
    {"think B:W21-32:B1-12 --time 1.2345", "(seconds above 0 up to 3600, to the millisecond)"},
    {"think B", "bad FEN 'B': no piece of either side on the board"},
    {"think B:W21-32:B1-12 --memory 0",
     "bad memory size '0' (1 to 2147483647 bytes, or a number with K, M or G)"},
    {"think B:W21-32:B1-12 --memory",
     "--memory needs a value (1 to 2147483647 bytes, or a number with K, M or G)"},
    {"think B:W21-32:B1-12 --" + LONG_ARG, "unknown option '--" + LONG_ARG.substr(0, 58) + "'..."},
    {"pdn import games.pdn --game 0 -o g.sav",
     "bad value for --game: '0' (a whole number from 1 to 1000000)"},
    {"pdn import games.pdn -o g.sav --game",
     "--game needs a value (a whole number from 1 to 1000000)"},
    {"pdn import games.pdn --" + LONG_ARG, "unknown option '--" + LONG_ARG.substr(0, 58) + "'..."},
    {"pdn import missing.pdn -o g.sav", "cannot read missing.pdn"},
    {"pdn export g.sav --rules " + LONG_ARG,
     "'" + LONG_ARG.substr(0, 60) + "'... (normal, kamikazi or king-race)"},
    {"pdn export g.sav --rules", "--rules needs a value (normal, kamikazi or king-race)"},
    {"pdn export g.sav --" + LONG_ARG, "unknown option '--" + LONG_ARG.substr(0, 58) + "'..."},
    {"match --games 0", "bad value for --games: '0' (a whole number from 1 to 1000000)"},
    {"match --iq 301", "bad value for --iq: '301' (a whole number from 0 to 300)"},
    {"match --width", "--width needs a value (a whole number from 4 to 10)"},
    {"match --movetime " + LONG_ARG,
     "'" + LONG_ARG.substr(0, 60) + "'... (seconds above 0 up to 3600, to the millisecond)"},
    {"match --" + LONG_ARG, "unknown option '--" + LONG_ARG.substr(0, 58) + "'..."},
    {"match --a " + LONG_ARG, "--a: '" + LONG_ARG.substr(0, 60) + "'... is not LETTER=VALUE"},
};

TEST_F(CommandLine, ErrorsGiveOneLineWithTheRange) {
    write("script.txt", "");
    expect_refused(ERROR_CASES);
}

// Every tool prints its help on --help or -h, wherever it stands, with
// status 0 and nothing on stderr; the game's --help lists the tools.
TEST_F(CommandLine, EveryToolHasItsHelp) {
    const e2e::RunResult game = run("--help");
    EXPECT_EQ(game.status, 0);
    struct Case {
        const char* tool;
        const char* more;  // arguments before the help option
    };
    const Case cases[] = {
        {"perft", ""}, {"perft", "5 --width"}, {"think", ""}, {"think", "B:W21-32:B1-12 --iq 5"},
        {"match", ""}, {"match", "--games 0"}, {"pdn", ""},   {"pdn", "import x.pdn"},
        {"egdb", ""},  {"egdb", "probe"},
    };
    for (const Case& c : cases) {
        const std::string tool = c.tool;
        const e2e::RunResult help = run(tool + " " + c.more + " --help");
        const e2e::RunResult h = run(tool + " " + c.more + " -h");
        EXPECT_EQ(help.status, 0) << tool << " " << c.more << ": " << help.err;
        EXPECT_TRUE(help.err.empty()) << tool << ": " << help.err;
        EXPECT_EQ(help.out.rfind("Usage: tavro " + tool + " ", 0), 0u) << help.out;
        EXPECT_EQ(h.status, 0) << tool;
        EXPECT_EQ(h.out, help.out) << tool;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 80u) << tool << ": " << line;
        }
        EXPECT_NE(game.out.find("\n  tavro " + tool + " "), std::string::npos) << game.out;
    }
}

// think --time and match --movetime read seconds alike: the forms a C
// library would let through are refused by both, in the same words.
TEST_F(CommandLine, BothTimeOptionsTakeTheSameSeconds) {
    for (const char* bad : {"0x10", "1e1", "' 2'", "+2", "5.", "3600.5", "0"}) {
        const e2e::RunResult think = run(std::string("think B:W21-32:B1-12 --time ") + bad);
        const e2e::RunResult match = run(std::string("match --games 1 --movetime ") + bad);
        const std::string value = bad[0] == '\'' ? bad : "'" + std::string(bad) + "'";
        const std::string said =
            ": " + value + " (seconds above 0 up to 3600, to the millisecond)\n";
        EXPECT_EQ(think.status, 2) << bad;
        EXPECT_EQ(match.status, 2) << bad;
        EXPECT_EQ(think.err, "tavro think: bad value for --time" + said);
        EXPECT_EQ(match.err, "tavro match: bad value for --movetime" + said);
    }
}

// The pull-down menu follows only the mouse: a key behind the held right
// button can never be taken. The run says which line, with status 3, at
// once instead of ten virtual minutes later with status 0.
TEST_F(CommandLine, AScriptTheProgramCannotTakeEndsWithStatusThree) {
    const e2e::RunResult r = run_script(
        "key space\nkey space\nmouse 100 100\nwait 5\npress right\nkey r\nrelease right\n");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(
        r.err.rfind("tavro: script.txt:6: this key waits, but the program reads only the mouse", 0),
        0u)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    // The files asked for at the end are still written: the menu is open.
    EXPECT_NE(read("exit.txt").find("Replay Game"), std::string::npos);
}

}  // namespace
