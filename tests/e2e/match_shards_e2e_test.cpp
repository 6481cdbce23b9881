// `tavro match --shard K/N --results FILE` and `--merge`: the shards of a
// match merged give the whole run's end lines and PDN byte for byte, the
// SPRT stop included; a merge refuses shards that do not make one whole
// match; a shard's results are written whole or not at all.
#include <sys/stat.h>

#include <regex>

#include "e2e/run_binary.h"

namespace {

namespace fs = std::filesystem;

class MatchShards : public e2e::BinaryTest {
   protected:
    // The lines the whole run prints at its end: its output without the
    // first line and the lines it prints while it plays.
    static std::string end_block(const std::string& out) {
        const std::regex playing(
            "^(games [0-9]+/[0-9]+, |fault in game |game [0-9]+ played again)");
        std::istringstream in(out);
        std::string line;
        std::string block;
        std::getline(in, line);
        while (std::getline(in, line))
            if (!std::regex_search(line, playing)) block += line + "\n";
        return block;
    }

    // The shards 1..n of the match `args` into r1.txt ...; their statuses
    // must be 0.
    void play_shards(const std::string& args, int n, const std::string& env = "") {
        for (int k = 1; k <= n; ++k) {
            const std::string name = "r" + std::to_string(k) + ".txt";
            const e2e::RunResult r = run(args + " --jobs 2 --shard " + std::to_string(k) + "/" +
                                             std::to_string(n) + " --results " + name,
                                         env);
            ASSERT_EQ(r.status, 0) << k << "/" << n << ": " << r.err << r.out;
            ASSERT_TRUE(fs::exists(file(name)));
        }
    }

    // The files of the shards, the last first (the merge takes any order).
    static std::string shard_files(int n) {
        std::string files;
        for (int k = n; k >= 1; --k) files += " r" + std::to_string(k) + ".txt";
        return files;
    }

    bool mount_tmpfs(const std::string& name, const std::string& options) {
        fs::create_directories(file(name));
        const std::string command = "mount -t tmpfs -o " + options + " tavro-test '" +
                                    file(name).string() + "' 2>/dev/null";
        if (geteuid() != 0 || std::system(command.c_str()) != 0) return false;
        mounted = file(name).string();
        return true;
    }

    void TearDown() override {
        if (!mounted.empty()) std::system(("umount '" + mounted + "'").c_str());
        BinaryTest::TearDown();
    }

    std::string mounted;

    // The run sent SIGTERM after two seconds.
    e2e::RunResult run_stopped(const std::string& args) const {
        const std::string command = "cd '" + dir.string() +
                                    "' && timeout -k 5 --preserve-status -s TERM 2 '" TAVRO_BINARY
                                    "' " +
                                    args + " >stdout.txt 2>stderr.txt";
        const int raw = std::system(command.c_str());
        e2e::RunResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = read("stdout.txt");
        r.err = read("stderr.txt");
        return r;
    }
};

// Even and uneven splits, a shard with no game, a single game, the
// randomised start and the ballots, paired and single games.
TEST_F(MatchShards, MergeIsTheWholeRun) {
    struct Case {
        const char* args;
        int shards;
    };
    const Case cases[] = {
        {"--games 12 --iq 20 --b I=30,O=3 --seed 3", 4},
        {"--games 7 --iq 20 --random-start --seed 9", 3},
        {"--games 2 --iq 20 --a I=0", 3},  // shard 3/3 plays nothing
        {"--games 1 --iq 20", 2},          // no pair: no Ptnml line
        {"--games 6 --iq 20 --seed 4", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string args = std::string("match ") + c.args;
        const e2e::RunResult whole = run(args + " --jobs 3 --pdn whole.pdn");
        ASSERT_EQ(whole.status, 0) << whole.err;
        play_shards(args, c.shards);
        const e2e::RunResult merged = run("match --merge" + shard_files(c.shards) + " --pdn m.pdn");
        EXPECT_EQ(merged.status, 0) << merged.err;
        EXPECT_EQ(merged.err, "");
        EXPECT_EQ(merged.out, end_block(whole.out));
        EXPECT_NE(merged.out.find("\nA vs B: games "), std::string::npos) << merged.out;
        EXPECT_EQ(read("m.pdn"), read("whole.pdn"));
        for (int k = 1; k <= c.shards; ++k) fs::remove(file("r" + std::to_string(k) + ".txt"));
    }
}

// The whole run stops where its SPRT decides; the shards play on, and the
// merge stops at the same game with the same output and PDN, naming the
// games it leaves out and their score on stderr.
TEST_F(MatchShards, MergeStopsWhereTheSprtStopsTheWholeRun) {
    const std::string args = "match --games 160 --iq 40 --a I=0 --sprt 0 10 0.2 0.2 --random-start";
    const e2e::RunResult whole = run(args + " --jobs 4 --pdn whole.pdn");
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_NE(whole.out.find("H0 accepted"), std::string::npos) << whole.out;
    const std::smatch at = [&] {
        std::smatch m;
        std::regex_search(whole.out, m, std::regex("\nA vs B: games ([0-9]+),"));
        return m;
    }();
    ASSERT_FALSE(at.empty()) << whole.out;
    const int decided = std::stoi(at[1]);
    ASSERT_LT(decided, 160);
    play_shards(args, 4);
    const e2e::RunResult merged = run("match --merge" + shard_files(4) + " --pdn m.pdn");
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, end_block(whole.out));
    EXPECT_EQ(read("m.pdn"), read("whole.pdn"));
    const std::string d = std::to_string(decided);
    EXPECT_NE(merged.err.find("tavro match: the SPRT decides after game " + d +
                              " of 160, where the whole run stops: games " +
                              std::to_string(decided + 1) + " to 160 of the shards are left out\n"),
              std::string::npos)
        << merged.err;
    EXPECT_NE(merged.err.find("tavro match: all 160 games: SPRT (elo0 0, elo1 10, alpha 0.2, "
                              "beta 0.2): LLR "),
              std::string::npos)
        << merged.err;
    EXPECT_NE(merged.err.find("; A vs B: games 160, "), std::string::npos) << merged.err;
}

// A shard with a faulty game still keeps its games (status 0); the merge
// counts the fault as the whole run does, and fails as it does.
TEST_F(MatchShards, FaultsAreTheMergesToCount) {
    for (const char* kind : {"crash", "bug"}) {
        SCOPED_TRACE(kind);
        const std::string env = std::string("TAVRO_MATCH_FAULT=3:") + kind;
        const std::string args = "match --games 6 --iq 20 --random-start";
        const e2e::RunResult whole = run(args + " --jobs 2", env);
        ASSERT_EQ(whole.status, 1) << whole.err;
        play_shards(args, 2, env);
        const e2e::RunResult merged = run("match --merge r1.txt r2.txt");
        EXPECT_EQ(merged.status, 1) << merged.err;
        EXPECT_EQ(merged.out, end_block(whole.out));
        EXPECT_NE(merged.out.find("faults: 1\n  game 3: "), std::string::npos) << merged.out;
    }
}

// Shards that are not one whole match, and command lines that mix the two.
TEST_F(MatchShards, RefusedShardsAndCommandLines) {
    const std::string args = "match --games 5 --iq 20 --seed 2";
    play_shards(args, 3);
    fs::copy_file(file("r1.txt"), file("copy1.txt"));
    ASSERT_EQ(run(args + " --seed 3 --shard 2/3 --results other2.txt").status, 0);
    ASSERT_EQ(run(args + " --shard 2/4 --results four2.txt").status, 0);
    std::string text = read("r2.txt");
    const size_t draw = text.find("\ngame 2 ") + 8;
    write("flipped.txt",
          text.substr(0, draw) + (text[draw] == 'd' ? 'w' : 'd') + text.substr(draw + 1));
    write("cut.txt", text.substr(0, text.rfind("end ")));
    write("future.txt", "tavro match results 2\n" + text.substr(text.find('\n') + 1));
    write("notes.txt", "games 1-5\n");
    const e2e::Refusal cases[] = {
        {"match --merge r1.txt r3.txt", "shard 2/3 is missing"},
        {"match --merge r1.txt", "shards 2/3, 3/3 are missing"},
        {"match --merge r1.txt r2.txt r3.txt copy1.txt",
         "shard 1/3 is given twice: r1.txt and copy1.txt"},
        {"match --merge r1.txt other2.txt r3.txt",
         "r1.txt and other2.txt are shards of different matches ('seed 2' against 'seed 3')"},
        {"match --merge r1.txt four2.txt r3.txt", "split the match differently (3 shards "},
        {"match --merge r1.txt flipped.txt r3.txt",
         "flipped.txt: damaged (its checksum does not match)"},
        {"match --merge r1.txt cut.txt r3.txt", "cut.txt: incomplete (no end line)"},
        {"match --merge future.txt", "future.txt: results of format '2', this tavro reads "},
        {"match --merge notes.txt", "notes.txt: not a results file of tavro match"},
        {"match --merge r1.txt r2.txt none.txt", "cannot read none.txt: No such file"},
        {"match --merge r1.txt r2.txt r3.txt --pdn r2.txt", "--pdn r2.txt is the results file"},
        {"match --merge r1.txt r2.txt r3.txt --games 5", "--merge takes only --pdn"},
        {"match --games 5 --merge r1.txt r2.txt r3.txt", "--merge takes only --pdn"},
        {"match --merge --pdn x.pdn", "--merge needs the results files"},
        {"match --shard 1/2", "--shard and --results go together"},
        {"match --results r.txt", "--shard and --results go together"},
        {"match --shard 1/2 --results r.txt --pdn a.pdn", "--pdn goes with --merge"},
        {"match --shard 0/2 --results r.txt", "bad value for --shard: '0/2'"},
        {"match --shard 3/2 --results r.txt", "bad value for --shard: '3/2'"},
        {"match --shard 2 --results r.txt", "bad value for --shard: '2'"},
        {"match --shard 1/x --results r.txt", "bad value for --shard: '1/x'"},
    };
    expect_refused(cases, "tavro match: ");
    EXPECT_EQ(read("r2.txt"), text);  // --pdn on a results file did not touch it
}

// The results appear whole, under their name, or not at all: no scratch
// file left behind where they cannot be written or the shard is stopped.
TEST_F(MatchShards, ResultsWholeOrNotAtAll) {
    fs::create_directories(file("out"));
    struct Case {
        const char* name;
        std::string results;
        std::string message;  // on stderr
        int status;
        const char* args;
        bool stop;    // stopped by SIGTERM, as a scheduler stops a job at its time limit
        bool opened;  // the shard started its games
    };
    std::vector<Case> cases = {
        {"no such folder", "nowhere/r.txt",
         "tavro match: cannot write nowhere/r.txt: No such file or directory\n", 2, " --iq 20",
         false, false},
        {"stopped", "out/r.txt", "", 128 + SIGTERM, " --movetime 0.05", true, true},
    };
    if (mount_tmpfs("full", "size=16k")) {
        cases.push_back({"a full disk", "full/r.txt",
                         "tavro match: cannot write full/r.txt: No space left on device\n", 2,
                         " --iq 20", false, true});
    } else {
        std::printf("skipped: a full disk (needs root to mount a tmpfs)\n");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = std::string("match --games 400 --jobs 2 --random-start") +
                                    c.args + " --shard 1/2 --results " + c.results;
        const e2e::RunResult r = c.stop ? run_stopped(command) : run(command);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_EQ(r.err, c.message);
        const fs::path folder = file(c.results).parent_path();
        if (fs::exists(folder)) {
            EXPECT_TRUE(fs::is_empty(folder)) << folder;
        }
        if (c.opened) {
            EXPECT_NE(r.out.find(": stopped after "), std::string::npos) << r.out;
            EXPECT_NE(r.out.find(" games, no results kept\n"), std::string::npos) << r.out;
        }
    }
}

}  // namespace
