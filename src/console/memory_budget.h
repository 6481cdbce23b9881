// The division of the memory budget between the opening book area and the
// transposition table, and the start-up reservation that carries it out.
#pragma once

#include <cstdint>
#include <string>

namespace console {

// What a budget gives, worked out before anything is reserved.
struct MemoryPlan {
    int32_t budget = 0;          // the free memory measured, before the book's share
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

// The smallest budget of at least `budget` bytes that gives a usable table
// (a budget just above the book's cost must grow past the book and a table).
int32_t smallest_working_budget(int32_t budget);

// Why a plan gives no table, for one line: a budget too small ("... is N
// bytes short of a transposition table (--memory M or more)"), or a block
// the system would not give.
std::string out_of_memory_reason(const MemoryPlan& plan);

// Takes the book area when the plan gives one. Start-up loads the book file
// right after, so the loader's messages come before the memory report.
void reserve_book(const MemoryPlan& plan);

// Takes the table's block when the plan allows it and hands it to the table;
// false when the plan gives no usable table or the block cannot be had.
bool take_table_block(const MemoryPlan& plan);

// take_table_block, and the block's start handed to the text channel as its
// file buffer.
void reserve_table(const MemoryPlan& plan);

// The memory report; without a table it goes on with "Out of memory!" and
// ends the program with status 1. The same news goes to stderr as one line
// with the budget and how much more it needs, since the screen it is shown
// on is gone when the program ends.
void report_memory(const MemoryPlan& plan);

}  // namespace console
