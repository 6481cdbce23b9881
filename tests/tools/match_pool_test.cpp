// The worker pool of a match in-process, with real processes killed the way
// a user or the OOM killer kills them: a lost worker's game is played again
// and only a second loss makes it a fault, the later games unharmed; a stop
// signal ends the run early and leaves no process behind.
#include "tools/match_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int GAMES = 6;
constexpr int MARKED = 3;  // the game whose worker is killed

struct Delivered {
    int game = 0;
    tools::WorkerReport report;
};

class MatchPool : public ::testing::Test {
   protected:
    std::string marker;  // created by the first worker killed, so the next is spared

    void SetUp() override {
        marker = ::testing::TempDir() + "/tavro-pool-" + std::to_string(getpid());
        std::remove(marker.c_str());
    }
    void TearDown() override { std::remove(marker.c_str()); }

    // True the first time it is called in any process of the run.
    bool first_time() const {
        std::FILE* f = std::fopen(marker.c_str(), "wx");
        if (f == nullptr) return false;
        std::fclose(f);
        return true;
    }

    static std::vector<Delivered> run(int jobs, const std::function<std::string(int)>& work,
                                      int* signal = nullptr) {
        std::vector<Delivered> got;
        const int s =
            tools::run_pool(GAMES, jobs, work, [&got](int n, const tools::WorkerReport& r) {
                got.push_back({n, r});
                return true;
            });
        if (signal != nullptr) *signal = s;
        return got;
    }

    // No child of this process is left, not even a zombie.
    static void expect_no_child() {
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
};

enum class Victim { game, spawner };

struct LostCase {
    const char* name;
    Victim victim;
    bool every_time;  // else only the first worker of the marked game dies
    int jobs;
};

TEST_F(MatchPool, LostWorkerIsReplacedAndItsGamePlayedOnceMore) {
    const LostCase cases[] = {
        {"game once, one job", Victim::game, false, 1},
        {"spawner once, one job", Victim::spawner, false, 1},
        {"spawner once, three jobs", Victim::spawner, false, 3},
        {"game every time", Victim::game, true, 2},
        {"spawner every time, one job", Victim::spawner, true, 1},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(marker.c_str());
        const auto work = [&](int n) -> std::string {
            if (n == MARKED && (c.every_time || first_time())) {
                if (c.victim == Victim::spawner) {
                    kill(getppid(), SIGKILL);
                    sleep(30);  // killed with its spawner
                }
                raise(SIGKILL);
            }
            return "game " + std::to_string(n);
        };
        const std::vector<Delivered> got = run(c.jobs, work);
        ASSERT_EQ(got.size(), static_cast<size_t>(GAMES));
        for (int n = 1; n <= GAMES; ++n) {
            const Delivered& d = got[static_cast<size_t>(n - 1)];
            EXPECT_EQ(d.game, n);
            if (n != MARKED) {
                EXPECT_TRUE(d.report.ok) << n << ": " << d.report.fault;
                EXPECT_EQ(d.report.text, "game " + std::to_string(n));
                EXPECT_EQ(d.report.lost, "");
            } else if (c.every_time) {
                EXPECT_FALSE(d.report.ok);
                EXPECT_EQ(d.report.fault, "worker lost (killed by signal 9)");
            } else {
                EXPECT_TRUE(d.report.ok) << d.report.fault;
                EXPECT_EQ(d.report.text, "game 3");
                EXPECT_EQ(d.report.lost, "worker lost (killed by signal 9)");
            }
        }
        expect_no_child();
    }
}

TEST_F(MatchPool, CrashIsAFaultNotPlayedAgain) {
    int plays = 0;
    const auto work = [&](int n) -> std::string {
        if (n == MARKED) {
            std::ofstream(marker, std::ios::app) << "x";
            std::abort();
        }
        return "game " + std::to_string(n);
    };
    const std::vector<Delivered> got = run(2, work);
    ASSERT_EQ(got.size(), static_cast<size_t>(GAMES));
    EXPECT_EQ(got[MARKED - 1].report.fault, "killed by signal 6");
    std::ifstream in(marker);
    for (char ch; in.get(ch);) ++plays;
    EXPECT_EQ(plays, 1);
}

TEST_F(MatchPool, StopSignalEndsEveryWorker) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        const pid_t runner = getpid();
        const std::string pid_file = marker + ".pid";
        const auto work = [&](int n) -> std::string {
            if (n == 2) {
                std::ofstream(pid_file) << getpid() << "\n" << getppid() << "\n";
                kill(runner, sig);
                sleep(30);  // ended by the runner
            }
            return "game " + std::to_string(n);
        };
        int stopped_by = 0;
        const std::vector<Delivered> got = run(2, work, &stopped_by);
        EXPECT_EQ(stopped_by, sig);
        EXPECT_LT(got.size(), static_cast<size_t>(GAMES));
        pid_t game = 0;
        pid_t spawner = 0;
        std::ifstream(pid_file) >> game >> spawner;
        std::remove(pid_file.c_str());
        ASSERT_GT(game, 0);
        for (const pid_t pid : {game, spawner}) {
            EXPECT_EQ(kill(pid, 0), -1) << pid;
            EXPECT_EQ(errno, ESRCH) << pid;
        }
        expect_no_child();
        struct sigaction now = {};
        sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);  // the handler of before is back
    }
}

}  // namespace
