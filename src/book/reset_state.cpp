// The book's records back to their start values.
#include "book/reset_state.h"

#include "book/book.h"

namespace book {

void reset_state() {
    book = OpeningBook{};
    probe = BookProbe{};
}

}  // namespace book
