// The book's commands: the binary save and its round trip, and the load
// and save dialogues with the names typed at them.
#include "console/book_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "book/book_words.h"

namespace {

using book::book;
using Words = std::vector<int16_t>;

class BookCommands : public book_test::BookTest {};

TEST_F(BookCommands, BinaryRoundTripOfThreeWordsIsThirtyBytes) {
    load_text("=1\r\n1115,2218\r\n.");
    console::save_book(path("s.bin").c_str());
    const std::string image = read_file("s.bin");
    ASSERT_EQ(image.size(), 30u);
    EXPECT_EQ(image.substr(0, 4), std::string("77\x03\x00", 4));
    EXPECT_EQ(image.substr(20), std::string("\0\0\x5b\x04\xaa\x08\0\0\0\0", 10));
    std::memset(book::book_area.bytes, 0x22, book::BOOK_AREA_BYTES);
    clear_written();
    EXPECT_EQ(book::load_book(path("s.bin").c_str()), 0);
    EXPECT_EQ(written(), lf_cr("\nBook size = 3"));
    EXPECT_EQ(book.book_size, 3);
    EXPECT_EQ(book.book_tag, 1);
    EXPECT_EQ(words(4), (Words{1115, 2218, 0, 0}));
}

TEST_F(BookCommands, SaveWithAnEmptyNameIsAWriteError) {
    load_text("=1\r\n1115\r\n.");
    clear_written();
    console::save_book("");
    EXPECT_EQ(written(), lf_cr("Write Error!\n"));
    EXPECT_EQ(console::files.file_error, 1);
}

// The two commands of the main loop, typed names and all.
TEST_F(BookCommands, LoadAndSaveCommandsUseTheTypedName) {
    enter_dir();
    write_file("mine.txt", "=6\r\n1014,2217\r\n.");
    keys("mine.txt\r ");
    run([] {
        console::load_book_command();
        return 0;
    });
    EXPECT_STREQ(book.book_file_name, "mine.txt");
    EXPECT_EQ(book.book_tag, 6);
    EXPECT_EQ(book.book_size, 3);
    keys("mine.bin\r ");
    run([] {
        console::save_book_command();
        return 0;
    });
    EXPECT_EQ(read_file("mine.bin").size(), 30u);
    clear_written();
    keys("\r ");
    run([] {
        console::save_book_command();
        return 0;
    });
    EXPECT_NE(written().find(lf_cr("Write Error!\nBook size = 3\n\n")), std::string::npos)
        << written();
}

}  // namespace
