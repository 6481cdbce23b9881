// The text book's byte reader: its blocks and signed bytes, and opens that
// fail without a word.
#include "book/book_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "book/book_fixture.h"

namespace {

using namespace book;

class BookReader : public book_test::BookTest {};

TEST_F(BookReader, ReaderHandsOutBlocksOf500ThenEndOfFile) {
    std::string bytes(501, 'a');
    bytes[499] = 'y';
    bytes[500] = 'z';
    write_file("b.txt", bytes);
    ASSERT_NE(open_reader(path("b.txt").c_str()), 0);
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

TEST_F(BookReader, HighBytesComeBackNegativeAnd255LooksLikeTheEnd) {
    write_file("h.bin", std::string("\xE8\xFF\x7F", 3));
    ASSERT_NE(open_reader(path("h.bin").c_str()), 0);
    EXPECT_EQ(read_byte(), -24);
    EXPECT_EQ(read_byte(), -1);
    EXPECT_EQ(read_byte(), 127);
    EXPECT_EQ(read_byte(), -1);
    close_reader();
}

TEST_F(BookReader, ReaderOpenFailureIsSilentAndKeepsTheHandle) {
    write_file("a.txt", "x");
    const int16_t handle = open_reader(path("a.txt").c_str());
    ASSERT_NE(handle, 0);
    EXPECT_EQ(open_reader(path("missing.txt").c_str()), 0);
    EXPECT_EQ(reader.handle, handle);
    EXPECT_EQ(written(), "");
    EXPECT_EQ(read_byte(), 'x');  // the first file reads on
}

// A FIFO, a device or a folder is refused at once: reading one would wait
// for a writer for ever.
TEST_F(BookReader, WhatIsNotAnOrdinaryFileIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(path("pipe.txt").c_str(), 0666), 0);
    std::filesystem::create_directories(dir / "folder.txt");
    const std::string names[] = {path("pipe.txt"), path("folder.txt"), "/dev/null"};
    alarm(20);  // a blocked open ends the test run instead of hanging it
    for (const std::string& name : names) {
        EXPECT_EQ(open_reader(name.c_str()), 0) << name;
        EXPECT_EQ(reader.handle, 0) << name;
    }
    alarm(0);
    EXPECT_EQ(written(), "");
}

}  // namespace
