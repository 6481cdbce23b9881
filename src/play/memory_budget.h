// The division of the memory budget between the opening book area and the
// transposition table, and the start-up reservation that carries it out.
#pragma once

#include <cstdint>

namespace play {

// What a budget gives, worked out before anything is reserved.
struct MemoryPlan {
    int32_t free_memory = 0;     // the budget, less the book's share when it is taken
    bool book_reserved = false;  // the budget was above 60100 bytes
    int32_t trans_elements = 0;  // ((free_memory - 4000) / 1200) * 100
    int32_t extent_words = 0;    // trans_elements * 6
    int32_t table_bytes = 0;     // free_memory - 3900, the table's block
    // The table can be reserved and used: a positive block holding at least
    // 100 elements. A smaller table could not be indexed, so it counts as out
    // of memory.
    bool table_ok = false;
};

MemoryPlan plan_memory(int32_t budget);

// Reserves the book area (when the plan says so) and the table block, hands
// the block to the table and to the text channel's file buffer, writes the
// memory report and ends the program with "Out of memory!" (status 1) when
// the table cannot be had. The book file is loaded between the two
// reservations, as the loader prints its own messages before the report.
void reserve_book(const MemoryPlan& plan);
void reserve_table(const MemoryPlan& plan);
void report_memory(const MemoryPlan& plan);

}  // namespace play
