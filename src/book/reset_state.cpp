// The book's records back to their start values.
#include "book/reset_state.h"

#include "book/book.h"
#include "book/book_notices.h"
#include "book/book_reader.h"

namespace book {

void reset_state() {
    book = OpeningBook{};
    probe = BookProbe{};
    close_reader();  // a file a test left open is closed, not lost
    reader = TextReader{};
    book_notices = BookNotices{};
}

}  // namespace book
