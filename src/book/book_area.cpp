// The book area's storage, fixed for the whole run.
#include "book/book_area.h"

namespace book {

BookArea book_area;

namespace {
// Static storage: the area never moves and cannot fail to be reserved; the
// memory budget decides only whether it is taken.
alignas(4) uint8_t area_storage[BOOK_AREA_BYTES];
}  // namespace

uint8_t* reserve_book_area() {
    book_area.bytes = area_storage;
    return book_area.bytes;
}

}  // namespace book
