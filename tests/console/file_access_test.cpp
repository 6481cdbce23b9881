// File access: the byte reader's blocks and signed bytes, whole-file load
// and save with their messages, and a save that fails part-way.
#include "console/file_access.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <string>

#include "console/disk_fixture.h"

namespace {

using namespace console;

class FileAccess : public disk_test::DiskTest {};

TEST_F(FileAccess, ReaderHandsOutBlocksOf500ThenEndOfFile) {
    std::string bytes(501, 'a');
    bytes[499] = 'y';
    bytes[500] = 'z';
    write_file("b.txt", bytes);
    ASSERT_NE(open_reader(path("b.txt").c_str(), 0), 0);
    EXPECT_EQ(files.file_error, 0);
    for (int k = 0; k < 499; ++k) ASSERT_EQ(read_byte(), 'a') << k;
    EXPECT_EQ(read_byte(), 'y');
    EXPECT_EQ(reader.filled, 500);
    EXPECT_EQ(read_byte(), 'z');
    EXPECT_EQ(reader.filled, 1);
    EXPECT_EQ(read_byte(), -1);
    EXPECT_EQ(read_byte(), -1);
    close_reader();
    EXPECT_EQ(reader.handle, 0);
}

TEST_F(FileAccess, HighBytesComeBackNegativeAnd255LooksLikeTheEnd) {
    write_file("h.bin", std::string("\xE8\xFF\x7F", 3));
    ASSERT_NE(open_reader(path("h.bin").c_str(), 0), 0);
    EXPECT_EQ(read_byte(), -24);
    EXPECT_EQ(read_byte(), -1);
    EXPECT_EQ(read_byte(), 127);
    EXPECT_EQ(read_byte(), -1);
    close_reader();
}

TEST_F(FileAccess, ReaderOpenFailureSetsTheFlagSilentlyAndKeepsTheHandle) {
    write_file("a.txt", "x");
    const int16_t handle = open_reader(path("a.txt").c_str(), 0);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(open_reader(path("missing.txt").c_str(), 0), 0);
    EXPECT_EQ(files.file_error, 1);
    EXPECT_EQ(reader.handle, handle);
    EXPECT_EQ(written(), "");
    EXPECT_EQ(read_byte(), 'x');  // the first file reads on
}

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
    EXPECT_FALSE(std::filesystem::exists(path("g.gam.tavro-new")));
    // The replaced file keeps its permissions.
    namespace fs = std::filesystem;
    fs::permissions(path("g.gam"), fs::perms::owner_read | fs::perms::owner_write);
    save_file(path("g.gam").c_str(), "again", 5);
    EXPECT_EQ(read_file("g.gam"), "again");
    EXPECT_EQ(fs::status(path("g.gam")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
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
    EXPECT_FALSE(std::filesystem::exists(path("keep.gam.tavro-new")));
}

}  // namespace
