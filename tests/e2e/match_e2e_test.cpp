// `tavro match` from the built binary: the result line adds up, the score
// lines of engine testers agree with it and with the games, the same match
// whatever the number of workers, a worker's fault counted as a fault, the
// SPRT on pairs of games, output that cannot be written (a full disk, a
// read-only folder), an output that is an input refused, and its errors.
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <regex>

#include "e2e/run_binary.h"
#include "notation/pdn.h"
#include "rules/board.h"
#include "rules/reset_state.h"
#include "tools/match_openings.h"

namespace {

namespace fs = std::filesystem;

class MatchCommand : public e2e::BinaryTest {
   protected:
    struct Line {
        int games = -1, wins = -1, draws = -1, losses = -1;
        double score = -1;
    };

    // The last line, read back as a script would.
    static Line result_of(const std::string& out) {
        const size_t start = out.rfind("A vs B: ");
        Line l;
        if (start == std::string::npos) return l;
        std::sscanf(out.c_str() + start,
                    "A vs B: games %d, A wins %d, draws %d, B wins %d, score %lf", &l.games,
                    &l.wins, &l.draws, &l.losses, &l.score);
        return l;
    }

    // "Score of A vs B: W - L - D [S] N" and "Ptnml(0-2): ..." as a script reads them.
    struct ScoreLines {
        int wins = -1, losses = -1, draws = -1, games = -1;
        double score = -1;
        std::array<int, 5> pairs{-1, -1, -1, -1, -1};
    };

    static ScoreLines score_lines_of(const std::string& out) {
        ScoreLines l;
        const size_t score = out.find("\nScore of A vs B: ");
        if (score != std::string::npos)
            std::sscanf(out.c_str() + score, "\nScore of A vs B: %d - %d - %d [%lf] %d", &l.wins,
                        &l.losses, &l.draws, &l.score, &l.games);
        const size_t pairs = out.find("\nPtnml(0-2): ");
        if (pairs != std::string::npos)
            std::sscanf(out.c_str() + pairs, "\nPtnml(0-2): %d, %d, %d, %d, %d", &l.pairs[0],
                        &l.pairs[1], &l.pairs[2], &l.pairs[3], &l.pairs[4]);
        return l;
    }

    static std::string last_line(std::string out) {
        while (!out.empty() && out.back() == '\n') out.pop_back();
        const size_t newline = out.rfind('\n');
        return newline == std::string::npos ? out : out.substr(newline + 1);
    }

    // N of "(stopped after N of M games)" at the end of the result line, -1 without.
    static int stopped_after(const std::string& out, int games) {
        const std::regex pattern(" \\(stopped after ([0-9]+) of " + std::to_string(games) +
                                 " games\\)$");
        std::smatch m;
        const std::string line = last_line(out);
        return std::regex_search(line, m, pattern) ? std::stoi(m[1]) : -1;
    }

    std::vector<std::string> mounts;

    // A small tmpfs of its own at the test's folder NAME; false without root.
    bool mount_tmpfs(const std::string& name, const std::string& options) {
        fs::create_directories(file(name));
        const std::string command = "mount -t tmpfs -o " + options + " tavro-test '" +
                                    file(name).string() + "' 2>/dev/null";
        if (geteuid() != 0 || std::system(command.c_str()) != 0) return false;
        mounts.push_back(file(name).string());
        return true;
    }

    void TearDown() override {
        for (const std::string& m : mounts) std::system(("umount '" + m + "'").c_str());
        BinaryTest::TearDown();
    }
};

TEST_F(MatchCommand, ResultLineAddsUpAndRepeatsWhateverTheWorkers) {
    const std::string args = "match --games 6 --iq 20 --a I=20 --b I=30,O=3 --seed 7 --pdn out.pdn";
    const e2e::RunResult one = run(args + " --jobs 1");
    ASSERT_EQ(one.status, 0) << one.err;
    const Line l = result_of(one.out);
    EXPECT_EQ(l.games, 6) << one.out;
    EXPECT_EQ(l.wins + l.draws + l.losses, l.games);
    EXPECT_NEAR(l.score, 100.0 * (l.wins + 0.5 * l.draws) / l.games, 0.05);
    EXPECT_TRUE(std::regex_search(
        one.out, std::regex("Elo [-+][0-9.inf]+ \xC2\xB1 [0-9.inf]+ \\(95 %\\), LOS [0-9.]+ %\n$")))
        << one.out;
    // Not a terminal: one plain progress line per game.
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\r'), 0);
    EXPECT_NE(one.out.find("games 6/6, "), std::string::npos) << one.out;
    const std::string pdn = read("out.pdn");
    const e2e::RunResult four = run(args + " --jobs 4");
    EXPECT_EQ(four.status, 0);
    EXPECT_EQ(result_of(four.out).wins, l.wins);
    EXPECT_EQ(four.out.substr(four.out.rfind("A vs B")), one.out.substr(one.out.rfind("A vs B")));
    EXPECT_EQ(read("out.pdn"), pdn);
    // Every game read back and replayed on the rules, its result the tally's.
    const std::vector<notation::PdnGame> games = notation::read_pdn(pdn.data(), pdn.size());
    ASSERT_EQ(games.size(), 6u);
    int a_points2 = 0;  // twice A's score
    for (size_t k = 0; k < games.size(); ++k) {
        rules::reset_state();
        const notation::PdnReplay r = notation::replay_pdn_game(games[k]);
        EXPECT_EQ(r.error, notation::PdnError::none) << "game " << k + 1 << ": " << r.text;
        EXPECT_EQ(*notation::find_tag(games[k], "Round"), std::to_string(k + 1));
        EXPECT_NE(notation::find_tag(games[k], "Opening"), nullptr);
        const bool a_black = notation::find_tag(games[k], "Black")->rfind("A I=20", 0) == 0;
        const std::string& result = games[k].result;
        if (result == "1/2-1/2") a_points2 += 1;
        if (result == (a_black ? "1-0" : "0-1")) a_points2 += 2;
    }
    EXPECT_EQ(a_points2, 2 * l.wins + l.draws);
}

TEST_F(MatchCommand, ScoreLinesOfEngineTesters) {
    const e2e::RunResult r =
        run("match --games 8 --jobs 4 --iq 20 --b I=30,O=3 --seed 3 --pdn out.pdn");
    ASSERT_EQ(r.status, 0) << r.err;
    const Line l = result_of(r.out);
    const ScoreLines s = score_lines_of(r.out);
    EXPECT_EQ(s.wins, l.wins) << r.out;
    EXPECT_EQ(s.losses, l.losses);
    EXPECT_EQ(s.draws, l.draws);
    EXPECT_EQ(s.games, 8);
    EXPECT_NEAR(s.score, l.score / 100, 0.0005);
    EXPECT_TRUE(std::regex_search(
        r.out, std::regex("\nScore of A vs B: \\d+ - \\d+ - \\d+ \\[[01]\\.\\d{3}\\] 8\n")))
        << r.out;
    // Ptnml: games 2k - 1 and 2k are one opening with the colours swapped,
    // and the pair's points for A are counted from the games' PDN.
    const std::string pdn = read("out.pdn");
    const std::vector<notation::PdnGame> games = notation::read_pdn(pdn.data(), pdn.size());
    ASSERT_EQ(games.size(), 8u);
    std::array<int, 5> pairs{};
    for (size_t k = 0; k < games.size(); k += 2) {
        EXPECT_EQ(*notation::find_tag(games[k], "Opening"),
                  *notation::find_tag(games[k + 1], "Opening"));
        EXPECT_EQ(*notation::find_tag(games[k], "Black"),
                  *notation::find_tag(games[k + 1], "White"));
        int half_points = 0;  // A's
        for (size_t g = k; g < k + 2; ++g) {
            const bool a_black = notation::find_tag(games[g], "Black")->rfind("A ", 0) == 0;
            if (games[g].result == "1/2-1/2") half_points += 1;
            if (games[g].result == (a_black ? "1-0" : "0-1")) half_points += 2;
        }
        ++pairs[static_cast<size_t>(half_points)];
    }
    EXPECT_EQ(s.pairs, pairs) << r.out;
    // A single game is no pair: no Ptnml line.
    const e2e::RunResult one = run("match --games 1 --iq 20");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(score_lines_of(one.out).games, 1) << one.out;
    EXPECT_EQ(one.out.find("Ptnml"), std::string::npos) << one.out;
}

TEST_F(MatchCommand, OpeningsFromAPdnFile) {
    write("openings.pdn",
          "[Opening \"cross\"]\n1. 11-15 23-18 *\n\n[FEN \"W:W21-32:B1-10,12\"]\n*\n");
    const e2e::RunResult r =
        run("match --games 4 --jobs 2 --iq 20 --ballots openings.pdn --pdn out.pdn");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pdn = read("out.pdn");
    const std::vector<notation::PdnGame> games = notation::read_pdn(pdn.data(), pdn.size());
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[1].moves[1].text, "23-18");
    EXPECT_EQ(*notation::find_tag(games[3], "FEN"), "W:W21-32:B1-10,12");
    write("bad.pdn", "1. 11-15 22-18 15-19 *\n");
    const e2e::RunResult bad = run("match --ballots bad.pdn");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("a capture was compulsory"), std::string::npos) << bad.err;
}

TEST_F(MatchCommand, WorkerFaultsAreCountedNotScored) {
    for (const char* kind : {"crash", "bug"}) {
        const e2e::RunResult r = run("match --games 4 --jobs 2 --iq 20 --random-start",
                                     std::string("TAVRO_MATCH_FAULT=2:") + kind);
        EXPECT_EQ(r.status, 1) << kind << r.err;
        EXPECT_EQ(result_of(r.out).games, 3) << kind << r.out;
        EXPECT_NE(r.out.find("faults: 1\n"), std::string::npos) << kind << r.out;
        const char* message =
            std::string(kind) == "bug" ? "game 2: Ply overflow!" : "game 2: killed by signal";
        EXPECT_NE(r.out.find(message), std::string::npos) << kind << r.out;
    }
}

TEST_F(MatchCommand, NoGameScoredSaysSoAndFails) {
    const e2e::RunResult r =
        run("match --games 1 --iq 20 --random-start --sprt 0 10", "TAVRO_MATCH_FAULT=1:crash");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(last_line(r.out), "no game scored") << r.out;
    EXPECT_EQ(r.out.find("A vs B"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("SPRT"), std::string::npos) << r.out;
}

TEST_F(MatchCommand, OutputThatCannotBeWrittenStopsTheMatch) {
    struct Case {
        const char* name;
        std::string file;    // the --pdn file
        const char* reason;  // what the message ends with
        bool at_open;        // refused before the first game, else after some
    };
    std::vector<Case> cases = {{"a folder", dir.string(), "Is a directory", true}};
    if (fs::exists("/dev/full"))
        cases.push_back({"/dev/full", "/dev/full", "No space left on device", false});
    if (mount_tmpfs("ro", "size=64k,ro")) {
        cases.push_back(
            {"a read-only mount", file("ro/out.pdn").string(), "Read-only file system", true});
    } else if (geteuid() != 0) {
        fs::create_directories(file("ro"));
        fs::permissions(file("ro"), fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"a folder without write permission", file("ro/out.pdn").string(),
                         "Permission denied", true});
    } else {
        std::printf("skipped: a read-only folder (root, and no tmpfs can be mounted)\n");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::RunResult r = run("match --games 40 --jobs 4 --iq 20 --pdn '" + c.file + "'");
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_EQ(r.err, "tavro match: cannot write " + c.file + ": " + c.reason + "\n");
        if (c.at_open) {
            EXPECT_EQ(r.out, "");
        } else {
            const int n = stopped_after(r.out, 40);
            EXPECT_GE(n, 1) << r.out;
            EXPECT_LT(n, 40) << r.out;
        }
    }
}

TEST_F(MatchCommand, StandardOutputThatCannotBeWrittenStopsTheMatch) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "skipped: no /dev/full";
    const std::string command =
        "cd '" + dir.string() +
        "' && timeout -k 5 60 '" TAVRO_BINARY
        "' match --games 1000 --jobs 2 --movetime 0.01 --random-start --pdn out.pdn "
        ">/dev/full 2>stderr.txt";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_EQ(read("stderr.txt"),
              "tavro match: cannot write standard output: No space left on device\n");
    // Stopped at the first game reported, not played to the end.
    const std::string pdn = read("out.pdn");
    EXPECT_LE(notation::read_pdn(pdn.data(), pdn.size()).size(), 1u);
}

// The run: 40 games onto a disk that fills after some of them. The
// file keeps whole games only, the very bytes of the same games written
// where there is room.
TEST_F(MatchCommand, FullDiskKeepsWholeGamesOnly) {
    if (!mount_tmpfs("full", "size=16k"))
        GTEST_SKIP() << "skipped: cannot mount a tmpfs (needs root)";
    const std::string args = "match --games 40 --jobs 4 --iq 20 --seed 3 --pdn ";
    const e2e::RunResult room = run(args + "all.pdn");
    ASSERT_EQ(room.status, 0) << room.err;
    const std::string all = read("all.pdn");
    ASSERT_GT(all.size(), 20000u);  // more than the disk takes
    const e2e::RunResult r = run(args + "full/out.pdn");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tavro match: cannot write full/out.pdn: No space left on device\n");
    const int n = stopped_after(r.out, 40);
    EXPECT_GE(n, 2) << r.out;
    const std::string kept = read("full/out.pdn");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept, all.substr(0, kept.size()));
    EXPECT_EQ(all.compare(kept.size(), 7, "[Event "), 0) << "the file ends inside a game";
    const std::vector<notation::PdnGame> games = notation::read_pdn(kept.data(), kept.size());
    EXPECT_LT(static_cast<int>(games.size()), n);  // the game that did not fit is not there
    EXPECT_EQ(*notation::find_tag(games.back(), "Round"), std::to_string(games.size()));
}

TEST_F(MatchCommand, OutputThatIsAnInputIsRefused) {
    const std::string openings = "[Opening \"cross\"]\n1. 11-15 23-18 *\n";
    write("openings.pdn", openings);
    fs::create_directories(file("sub"));
    fs::create_symlink("openings.pdn", file("link.pdn"));
    fs::create_hard_link(file("openings.pdn"), file("hard.pdn"));
    const std::string ballots = tools::find_ballots_file();
    const std::string ballots_text = read(ballots);
    ASSERT_FALSE(ballots_text.empty()) << ballots;
    fs::create_symlink(fs::absolute(ballots), file("ballots-link.txt"));
    const char* cases[] = {
        "--ballots openings.pdn --pdn openings.pdn",
        "--ballots openings.pdn --pdn sub/../openings.pdn",
        "--ballots link.pdn --pdn openings.pdn",
        "--ballots openings.pdn --pdn link.pdn",
        "--ballots openings.pdn --pdn hard.pdn",
        "--pdn ballots-link.txt",  // the built-in ballots
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        const e2e::RunResult r = run(std::string("match --games 2 --iq 20 ") + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("is the openings file"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(read("openings.pdn"), openings);
        if (read(ballots) != ballots_text) {
            std::ofstream(ballots, std::ios::binary) << ballots_text;  // put back
            ADD_FAILURE() << "the built-in ballots were overwritten";
        }
    }
}

TEST_F(MatchCommand, SprtStopsWhenItDecides) {
    // Depth 0 against depth 40: B wins or draws nearly every game and H0 (A is
    // not stronger) holds. On pairs the test decides only once a pair is
    // complete, and even the most one-sided pairs need 48 of them here.
    const e2e::RunResult r =
        run("match --games 200 --jobs 4 --iq 40 --a I=0 --sprt 0 10 0.2 0.2 --random-start");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("H0 accepted"), std::string::npos) << r.out;
    const int games = result_of(r.out).games;
    EXPECT_LT(games, 200) << r.out;
    EXPECT_GE(games, 96) << r.out;
    EXPECT_EQ(games % 2, 0) << r.out;
}

TEST_F(MatchCommand, BadSprtBounds) {
    const e2e::Refusal cases[] = {
        {"match --sprt 5 0", "ELO0 must be below ELO1"},
        {"match --sprt 5 5", "ELO0 must be below ELO1"},
        {"match --sprt 0", "--sprt needs ELO0 ELO1"},
        {"match --sprt 0 --games 4", "--sprt needs ELO0 ELO1"},
        {"match --sprt 0x10 20", "bad value for --sprt ELO0: '0x10'"},
        {"match --sprt 0 nan", "bad value for --sprt ELO1: 'nan'"},
        {"match --sprt 0 5 0.05", "ALPHA needs BETA"},
        {"match --sprt 0 5 0 0.05", "bad value for --sprt ALPHA: '0'"},
        {"match --sprt 0 5 0.5 0.05", "bad value for --sprt ALPHA: '0.5'"},
        {"match --sprt 0 5 0.05 0.5", "bad value for --sprt BETA: '0.5'"},
        {"match --sprt 0 5 0.05 -0.1", "bad value for --sprt BETA: '-0.1'"},
    };
    expect_refused(cases, "tavro match: ");
}

TEST_F(MatchCommand, BadOptionsExitWithTwo) {
    const e2e::Refusal cases[] = {
        {"match --a E=3", ""},           {"match --a I=301", ""},
        {"match --b I=x", ""},           {"match --a T=5", ""},
        {"match --games 0", ""},         {"match --iq 20 --movetime 1", ""},
        {"match --movetime 0.0001", ""}, {"match --rules chess", ""},
        {"match --sprt 5 0", ""},        {"match --frobnicate", ""},
        {"match --men 20", ""},
    };
    expect_refused(cases, "tavro match: ");
}

}  // namespace
