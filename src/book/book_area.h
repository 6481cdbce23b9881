// The opening book's memory: the 60020-byte area start-up reserves when the
// budget allows (a 20-byte header, then the book's words).
#pragma once

#include <cstdint>

namespace book {

constexpr int32_t BOOK_AREA_BYTES = 60020;
// What the reservation takes from the memory budget: the area and 80 more.
constexpr int32_t BOOK_AREA_COST = 60100;

struct BookArea {
    uint8_t* bytes = nullptr;  // null while no area is reserved
};

extern BookArea book_area;

// Reserves the area (once; later calls keep it) and returns its start.
uint8_t* reserve_book_area();

}  // namespace book
