// Test helper for the book tests: the disk fixture (every record reset, the
// book's too) with a cleared book area.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "book/book_reader.h"
#include "book/book_words.h"
#include "console/book_notices.h"
#include "console/disk_fixture.h"

namespace book_test {

class BookTest : public disk_test::DiskTest {
   protected:
    void SetUp() override {
        book::close_reader();  // a file a test before left open
        DiskTest::SetUp();
        book::reserve_book_area();
        std::memset(book::book_area.bytes, 0, book::BOOK_AREA_BYTES);
        console::install_book_notices();  // as start-up does
    }
    void TearDown() override {
        book::close_reader();
        DiskTest::TearDown();
    }

    // Words 1..count of the loaded book.
    static std::vector<int16_t> words(int count) {
        std::vector<int16_t> out;
        for (int k = 1; k <= count; ++k) out.push_back(book::book_word(k));
        return out;
    }
    // Loads a text book written to a file of the given bytes.
    int16_t load_text(const std::string& bytes, const std::string& name = "b.txt") {
        write_file(name, bytes);
        return book::load_book(path(name).c_str());
    }
};

}  // namespace book_test
