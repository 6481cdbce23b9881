// The book loader: the text syntax and its messages, the binary image, and
// books too large for the area.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "book/book_notices.h"
#include "book/book_reader.h"
#include "book/book_words.h"
#include "console/book_commands.h"

namespace {

using book::book;
using book::book_word;
using Words = std::vector<int16_t>;

class BookLoader : public book_test::BookTest {};

TEST_F(BookLoader, SmallTextBookLoadsWithItsTagAndMessage) {
    EXPECT_EQ(load_text("=1\r\n1115,2218\r\n."), 0);
    EXPECT_EQ(book.book_size, 3);
    EXPECT_EQ(book.book_tag, 1);
    EXPECT_EQ(words(5), (Words{1115, 2218, 0, 0, 0}));
    EXPECT_EQ(written(), lf_cr("\nLoaded " + path("b.txt") + ", size=3\n"));
    const uint8_t* header = book::book_area.bytes;
    EXPECT_EQ(header[0], '7');
    EXPECT_EQ(header[1], '7');
    EXPECT_EQ(header[2] | (header[3] << 8), 3);
    EXPECT_EQ(book::reader.handle, 0);
}

struct SyntaxCase {
    const char* body;
    Words words;  // book_size words, then the end mark
};

TEST_F(BookLoader, BodySyntaxStoresTheRightWords) {
    const SyntaxCase cases[] = {
        {"1115?,2218\r\n.", {-1115, 2218, 0, 0}},
        {"1115,2218=914,2217\r\n.", {1115, 2218, 1, 914, 2217, 0, 0}},
        {"1115,2218{a line comment\r\n*2217,1014\r\n.", {1115, 2218, 2217, 1014, 0, 0}},
        {"1115{inside},2218\r\n.", {1115, 2218, 0, 0}},
        {"1115{inside}2218\r\n.", {1115, 2218, 0, 0}},
        {"1115,2218\r\n{a comment line\r\n914,2217\r\n.", {1115, 2218, 0, 914, 2217, 0, 0}},
        {"1115,2218{ends the line\r\n914\r\n.", {1115, 2218, 0, 914, 0, 0}},
        {"0001115,2218\r\nxe", {1115, 2218, 0, 0}},
        {"1115,2218\r\n{e is the second byte\r\n.", {1115, 2218, 0, 0}},
        {"{end right after the first line\r\n1115\r\n.", {0}},
    };
    for (const SyntaxCase& c : cases) {
        std::memset(book::book_area.bytes, 0x11, book::BOOK_AREA_BYTES);
        ASSERT_EQ(load_text(std::string("=2\r\n") + c.body), 0) << c.body << written();
        EXPECT_EQ(book.book_size, static_cast<int16_t>(c.words.size() - 1)) << c.body;
        EXPECT_EQ(words(static_cast<int>(c.words.size())), c.words) << c.body;
    }
}

// A "." straight after a move leaves the last line open: the book still
// ends with a line that starts with 0.
TEST_F(BookLoader, FullStopAfterAMoveStillEndsTheBook) {
    std::memset(book::book_area.bytes, 0x11, book::BOOK_AREA_BYTES);
    ASSERT_EQ(load_text("=0\r\n1115,2218."), 0);
    EXPECT_EQ(book.book_size, 2);
    EXPECT_EQ(words(4), (Words{1115, 2218, 0, 0}));
}

TEST_F(BookLoader, ErrorsInTheBodyFallBackToTheBuiltInBook) {
    const char* bodies[] = {
        "1115,2218{closed}\r\n.",  // a closing brace before the line end
        "1115,2218\r\n",           // no "." before the end of the file
        "1115,2218\r\n\r\n.",      // a blank line
        "1115,2218\r\n 914\r\n.",  // a line beginning with a space
        "{comment right after the first line\r\n1115\r\n.",
    };
    for (const char* body : bodies) {
        book.book_tag = 5;
        clear_written();
        keys(" ");
        EXPECT_EQ(load_text(std::string("=3\r\n") + body), 1) << body;
        EXPECT_EQ(book.book_tag, -1) << body;
        EXPECT_EQ(book.book_size, 0) << body;
        EXPECT_EQ(written().rfind(lf_cr("\nError in " + path("b.txt") + " at "), 0), 0u)
            << written();
        EXPECT_EQ(book::reader.handle, 0);
    }
}

TEST_F(BookLoader, ErrorReportShowsThePositionAndTheLastSevenWords) {
    keys(" ");
    load_text("=3\r\n101,102,103,104,105,106,107,108,109\r\n\r\n.");
    const std::string report =
        lf_cr("\nError in " + path("b.txt") + " at 10  (..,104,105,106,107,108,109,0)\n");
    EXPECT_EQ(written().substr(0, report.size()), report);
    clear_written();
    keys(" ");
    load_text("=3\r\n101 ");
    const std::string short_report = lf_cr("\nError in " + path("b.txt") + " at 1  (..,101)\n");
    EXPECT_EQ(written().substr(0, short_report.size()), short_report);
}

// With no notices installed (a test, a tool) the loader says nothing and
// never waits for a key, whatever the outcome.
TEST_F(BookLoader, WithoutNoticesALoadIsSilentAndNeverWaits) {
    book::book_notices = book::BookNotices{};
    const char* const texts[] = {"=1\r\n1115,2218\r\n.", "=1\r\n1115,2218\r\n\r\n.", "x1"};
    const int16_t results[] = {0, 1, 1};
    for (int k = 0; k < 3; ++k) {
        clear_written();
        int16_t result = -1;
        run([&] {
            result = load_text(texts[k]);
            return 0;
        });
        EXPECT_EQ(result, results[k]) << texts[k];
        EXPECT_EQ(written(), "") << texts[k];
    }
    EXPECT_EQ(book::load_book(path("missing.txt").c_str()), 1);
    EXPECT_EQ(written(), "");
}

TEST_F(BookLoader, OpenAndFormatFailuresKeepTheBookInUse) {
    load_text("=4\r\n1115\r\n.");
    clear_written();
    EXPECT_EQ(book::load_book(path("missing.txt").c_str()), 1);
    EXPECT_EQ(written(), lf_cr("\nCannot open book!\n"));
    EXPECT_EQ(book.book_size, 0);
    EXPECT_EQ(book.book_tag, 4);
    EXPECT_EQ(book_word(1), 1115);
    const char* heads[] = {"x1\r\n914\r\n.", "=x\r\n914\r\n.", "7\r\n", ""};
    for (const char* head : heads) {
        clear_written();
        EXPECT_EQ(load_text(head), 1) << head;
        EXPECT_EQ(written(), lf_cr("\nBook format error!\n")) << head;
        EXPECT_EQ(book.book_tag, 4) << head;
        EXPECT_EQ(book.book_size, 0) << head;
        EXPECT_EQ(book_word(1), 1115) << head;
        EXPECT_EQ(book::reader.handle, 0);
    }
}

// The size a binary book reports is its header's, whatever the file holds:
// older files end before the last line end and the end mark, and a file may
// be cut shorter still. The words it leaves out read as 0, never as the
// area's old content, so the book ends where the file did.
TEST_F(BookLoader, BinaryBookTakesItsHeaderSizeWhateverTheFileHolds) {
    struct Case {
        const char* what;
        uint16_t header_size;
        std::vector<uint16_t> file_words;  // from word 1 on
        int16_t size;
        Words book;  // words 1.. after the load
    };
    const Case cases[] = {
        {"whole", 3, {1115, 2218, 0, 0}, 3, {1115, 2218, 0, 0, 0}},
        {"no line end, no end mark", 3, {1115, 2218}, 3, {1115, 2218, 0, 0, 0}},
        {"no end mark", 3, {1115, 2218, 0}, 3, {1115, 2218, 0, 0, 0}},
        {"cut inside the line", 5, {1115, 2218}, 5, {1115, 2218, 0, 0, 0, 0, 0}},
        {"nothing behind the header", 2, {}, 2, {0, 0, 0, 0}},
        {"more than the area holds", 0xFFFF, {1115}, book::BOOK_MAX_SIZE, {1115, 0, 0}},
    };
    for (const Case& c : cases) {
        std::memset(book::book_area.bytes, 0x33, book::BOOK_AREA_BYTES);
        std::string image = std::string("77", 2) + static_cast<char>(c.header_size & 0xFF) +
                            static_cast<char>(c.header_size >> 8) + std::string(16, 'x');
        if (!c.file_words.empty()) image += std::string(2, '\0');  // word 0
        for (uint16_t w : c.file_words) {
            image += static_cast<char>(w & 0xFF);
            image += static_cast<char>(w >> 8);
        }
        write_file("b.bin", image);
        clear_written();
        ASSERT_EQ(book::load_book(path("b.bin").c_str()), 0) << c.what;
        EXPECT_EQ(written(), lf_cr("\nBook size = " + std::to_string(c.size))) << c.what;
        EXPECT_EQ(book.book_size, c.size) << c.what;
        EXPECT_EQ(words(static_cast<int>(c.book.size())), c.book) << c.what;
    }
}

// A folder or a FIFO (which would wait for a writer for ever) cannot be
// opened as a book; the book in use stays.
TEST_F(BookLoader, WhatIsNotAnOrdinaryFileCannotBeOpened) {
    load_text("=4\r\n1115\r\n.");
    ASSERT_EQ(mkfifo(path("pipe.txt").c_str(), 0666), 0);
    const std::string names[] = {dir.string(), path("pipe.txt")};
    alarm(20);  // a blocked open ends the test run instead of hanging it
    for (const std::string& name : names) {
        clear_written();
        EXPECT_EQ(book::load_book(name.c_str()), 1) << name;
        EXPECT_EQ(written(), lf_cr("\nCannot open book!\n")) << name;
        EXPECT_EQ(book.book_tag, 4) << name;
        EXPECT_EQ(book_word(1), 1115) << name;
    }
    alarm(0);
}

// The largest book the area takes, and one move more.
TEST_F(BookLoader, OversizedBookNeverOverrunsTheArea) {
    std::string body;
    for (int k = 0; k < book::BOOK_MAX_SIZE / 2; ++k) body += "1115\r\n";
    std::memset(book::book_area.bytes, 0x44, book::BOOK_AREA_BYTES);
    ASSERT_EQ(load_text("=1\r\n" + body + "."), 0) << written().substr(0, 200);
    EXPECT_EQ(book.book_size, book::BOOK_MAX_SIZE);
    EXPECT_EQ(book_word(book::BOOK_MAX_SIZE + 1), 0);
    console::save_book(path("full.bin").c_str());
    EXPECT_EQ(read_file("full.bin").size(), static_cast<size_t>(book::BOOK_AREA_BYTES));
    ASSERT_EQ(book::load_book(path("full.bin").c_str()), 0);
    EXPECT_EQ(book.book_size, book::BOOK_MAX_SIZE);

    for (int extra = 0; extra < 2; ++extra) {
        clear_written();
        keys(" ");
        EXPECT_EQ(load_text("=1\r\n" + body + (extra ? "914,2217\r\n." : "914.")), 1);
        EXPECT_NE(written().find("Error in"), std::string::npos);
        EXPECT_EQ(book.book_tag, -1);
    }
}

}  // namespace
