// File access: whole-file load and save with their messages, and a save
// that fails part-way.
#include "console/file_access.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/disk_fixture.h"

namespace {

using namespace console;

namespace fs = std::filesystem;

class FileAccess : public disk_test::DiskTest {
   protected:
    // Runs the check in a child process as an ordinary user (nobody when the
    // tests run as root, who may write any file): its exit status 0 when it
    // held, 1 when it did not, 77 when the user could not be changed.
    static int as_ordinary_user(const std::function<bool()>& check) {
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
            _exit(check() ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
        return WEXITSTATUS(status);
    }

    // The new files saves write beside their target (NAME.tavro-...) that are
    // still there: none once every save has ended.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tavro-") != std::string::npos) left.push_back(name);
        }
        return left;
    }
};

TEST_F(FileAccess, LoadOfAMissingFileReportsItAndLeavesTheBlock) {
    uint8_t block[8];
    std::memset(block, 0x5A, sizeof block);
    const std::string name = path("nothing.gam");
    load_file(name.c_str(), block, sizeof block);
    EXPECT_EQ(files.file_error, 1);
    EXPECT_EQ(written(), lf_cr("Cannot load " + name + "\n"));
    for (uint8_t b : block) EXPECT_EQ(b, 0x5A);
}

TEST_F(FileAccess, LoadReadsTheFileAndLeavesTheRestOfTheBlock) {
    write_file("ten.bin", "0123456789");
    uint8_t block[3998];
    std::memset(block, 0xEE, sizeof block);
    EXPECT_EQ(load_file(path("ten.bin").c_str(), block, sizeof block), 10);
    EXPECT_EQ(files.file_error, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 10), "0123456789");
    for (size_t k = 10; k < sizeof block; ++k) ASSERT_EQ(block[k], 0xEE) << k;
    EXPECT_EQ(load_file(path("ten.bin").c_str(), block, 4), 4);
    EXPECT_EQ(block[4], '4');
}

TEST_F(FileAccess, SaveReplacesTheWholeContent) {
    write_file("g.gam", std::string(100, 'o'));
    save_file(path("g.gam").c_str(), "new", 3);
    EXPECT_EQ(files.file_error, 0);
    EXPECT_EQ(read_file("g.gam"), "new");
    EXPECT_EQ(written(), "");
    EXPECT_TRUE(temporaries().empty());
    // The replaced file keeps its permissions.
    fs::permissions(path("g.gam"), fs::perms::owner_read | fs::perms::owner_write);
    save_file(path("g.gam").c_str(), "again", 5);
    EXPECT_EQ(read_file("g.gam"), "again");
    EXPECT_EQ(fs::status(path("g.gam")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // A new file gets what the umask leaves, as any file the user creates.
    const mode_t saved_mask = umask(027);
    save_file(path("new.gam").c_str(), "first", 5);
    umask(saved_mask);
    EXPECT_EQ(read_file("new.gam"), "first");
    EXPECT_EQ(fs::status(path("new.gam")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(FileAccess, SaveThatCannotCreateReportsAWriteError) {
    const std::string names[] = {"", path("no/such/dir/x.gam"), dir.string()};
    for (const std::string& name : names) {
        clear_written();
        save_file(name.c_str(), "abc", 3);
        EXPECT_EQ(files.file_error, 1) << name;
        EXPECT_EQ(written(), lf_cr("Write Error!\n")) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

// A short write (the file size limit standing in for a full disk) is an
// error, and the file saved before survives whole.
TEST_F(FileAccess, ShortWriteReportsAnErrorAndKeepsTheOldFile) {
    write_file("keep.gam", "old content");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(100, 'n');
    save_file(path("keep.gam").c_str(), big.data(), static_cast<int32_t>(big.size()));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(files.file_error, 1);
    EXPECT_EQ(written(), lf_cr("Write Error!\n"));
    EXPECT_EQ(read_file("keep.gam"), "old content");
    EXPECT_TRUE(temporaries().empty());
}

// A file the user may not write stays as it was, even in a folder where the
// new file could be written beside it and renamed over.
TEST_F(FileAccess, ReadOnlyFileIsNotReplaced) {
    fs::permissions(dir, fs::perms::all);
    write_file("locked.gam", "old");
    fs::permissions(path("locked.gam"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string name = path("locked.gam");
    const int status = as_ordinary_user([&] {
        save_file(name.c_str(), "new", 3);
        return files.file_error == 1 && written() == lf_cr("Write Error!\n");
    });
    if (status == 77) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file("locked.gam"), "old");
    EXPECT_EQ(fs::status(path("locked.gam")).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(temporaries().empty());
}

// A save through a symbolic link writes the file it points to, which keeps
// its permissions, and the link stays a link.
TEST_F(FileAccess, SaveThroughALinkWritesItsTarget) {
    fs::create_directories(dir / "games");
    struct Case {
        const char* link;
        std::string points_to;
        const char* target;
    };
    const Case cases[] = {
        {"near.gam", "games/a.gam", "games/a.gam"},          // relative to the link's folder
        {"games/up.gam", "../b.gam", "b.gam"},               // relative, another folder
        {"far.gam", path("games/c.gam"), "games/c.gam"},     // absolute
        {"chain.gam", "near.gam", "games/a.gam"},            // a link to a link
        {"dangling.gam", "games/new.gam", "games/new.gam"},  // target not there yet
    };
    for (const Case& c : cases) {
        if (std::string(c.link) != "chain.gam" && std::string(c.link) != "dangling.gam") {
            write_file(c.target, "old");
            fs::permissions(path(c.target),
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        fs::create_symlink(c.points_to, path(c.link));
    }
    for (const Case& c : cases) {
        clear_written();
        const std::string content = std::string("new via ") + c.link;
        save_file(path(c.link).c_str(), content.data(), static_cast<int32_t>(content.size()));
        EXPECT_EQ(files.file_error, 0) << c.link;
        EXPECT_EQ(written(), "") << c.link;
        EXPECT_TRUE(fs::is_symlink(path(c.link))) << c.link;
        EXPECT_EQ(fs::read_symlink(path(c.link)).string(), c.points_to) << c.link;
        EXPECT_EQ(read_file(c.target), content) << c.link;
        EXPECT_TRUE(temporaries().empty()) << c.link;
    }
    EXPECT_EQ(fs::status(path("games/a.gam")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A loop of links is not followed for ever.
    fs::create_symlink("loop2.gam", path("loop1.gam"));
    fs::create_symlink("loop1.gam", path("loop2.gam"));
    clear_written();
    save_file(path("loop1.gam").c_str(), "x", 1);
    EXPECT_EQ(files.file_error, 1);
    EXPECT_TRUE(fs::is_symlink(path("loop1.gam")));
}

// A FIFO, a device or a folder is refused at once by every open: reading
// one would wait for a writer for ever, and a save would replace it.
TEST_F(FileAccess, WhatIsNotAnOrdinaryFileIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(path("pipe.gam").c_str(), 0666), 0);
    fs::create_directories(dir / "folder.gam");
    const std::string names[] = {path("pipe.gam"), path("folder.gam"), "/dev/null"};
    alarm(20);  // a blocked open ends the test run instead of hanging it
    for (const std::string& name : names) {
        const bool device = name == "/dev/null";
        clear_written();
        uint8_t block[4] = {9, 9, 9, 9};
        load_file(name.c_str(), block, sizeof block);
        EXPECT_EQ(files.file_error, 1) << name;
        EXPECT_EQ(written(), lf_cr("Cannot load " + name + "\n")) << name;
        EXPECT_EQ(block[0], 9) << name;
        if (device) continue;  // never a save over a real device, even by mistake
        clear_written();
        save_file(name.c_str(), "abc", 3);
        EXPECT_EQ(files.file_error, 1) << name;
        EXPECT_EQ(written(), lf_cr("Write Error!\n")) << name;
    }
    alarm(0);
    EXPECT_TRUE(fs::is_fifo(path("pipe.gam")));
    EXPECT_TRUE(fs::is_directory(path("folder.gam")));
    EXPECT_TRUE(temporaries().empty());
}

// Saves to one name from several processes at once, the game's own save in
// each, while a reader samples the file: every save succeeds, every sample
// is one save's whole content (never empty, never a part or a mix), and no
// new file is left beside it.
TEST_F(FileAccess, SavesToOneNameAtOnceLeaveOneWholeFile) {
    constexpr int WRITERS = 4;
    constexpr int SAVES = 150;
    // Writer w saves 600 + 700 * w bytes of the letter 'a' + w, so a sample
    // names the one save it came from by its size.
    auto content = [](int w) { return std::string(600 + 700 * w, static_cast<char>('a' + w)); };
    const std::string name = path("shared.gam");
    write_file("shared.gam", content(0));
    pid_t writers[WRITERS];
    for (int w = 0; w < WRITERS; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            const std::string bytes = content(w);
            int failed = 0;
            for (int k = 0; k < SAVES; ++k) {
                save_file(name.c_str(), bytes.data(), static_cast<int32_t>(bytes.size()));
                failed += files.file_error;
            }
            _exit(failed > 0 ? 1 : 0);
        }
    }
    int samples = 0;
    std::vector<std::string> bad;
    int status[WRITERS];
    bool ended[WRITERS] = {};
    for (int running = WRITERS; running > 0;) {
        const std::string seen = read_file("shared.gam");
        ++samples;
        const size_t w = seen.empty() ? 0 : static_cast<size_t>(seen[0] - 'a');
        if (w >= WRITERS || seen != content(static_cast<int>(w))) {
            bad.push_back(std::to_string(seen.size()) + " bytes");
        }
        for (int v = 0; v < WRITERS; ++v) {
            if (!ended[v] && waitpid(writers[v], &status[v], WNOHANG) == writers[v]) {
                ended[v] = true;
                --running;
            }
        }
    }
    for (int v = 0; v < WRITERS; ++v) {
        EXPECT_TRUE(WIFEXITED(status[v]) && WEXITSTATUS(status[v]) == 0)
            << "writer " << v << " had a save that said Write Error!";
    }
    EXPECT_TRUE(bad.empty()) << bad.size() << " of " << samples << " samples, first "
                             << (bad.empty() ? "" : bad[0]);
    EXPECT_TRUE(temporaries().empty());
}

}  // namespace
