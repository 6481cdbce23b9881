// The book read at start-up: "sbook.txt" from the working directory, else
// the copy installed with the program, else the one in the source tree, so a
// fresh build finds it from any directory.
#include <cstdio>

#include "book/book.h"
#include "platform/files.h"

namespace book {

namespace {

char start_path[4096];

}  // namespace

const char* find_start_book() {
    if (platform::file_exists(book.book_file_name)) return book.book_file_name;
    const char* const dirs[] = {TAVRO_DATA_DIR, TAVRO_SOURCE_DATA_DIR};
    for (const char* dir : dirs) {
        const int length =
            std::snprintf(start_path, sizeof start_path, "%s/%s", dir, book.book_file_name);
        if (length > 0 && static_cast<size_t>(length) < sizeof start_path &&
            platform::file_exists(start_path)) {
            return start_path;
        }
    }
    return book.book_file_name;  // not found anywhere: the loader says so
}

int16_t load_start_book() {
    return load_book_from(find_start_book(), book.book_file_name);
}

}  // namespace book
