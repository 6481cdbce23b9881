// Sizing and reserving the book area and the transposition table.
#include "console/memory_budget.h"

#include <cstdio>
#include <cstdlib>

#include "book/book_area.h"
#include "console/text.h"
#include "engine/trans_table.h"
#include "platform/platform.h"

namespace console {

namespace {
constexpr int32_t TABLE_OVERHEAD = 4000;  // kept back before counting elements
constexpr int32_t TABLE_RESERVE = 3900;   // kept back from the block itself
constexpr int32_t BYTES_PER_HUNDRED = 100 * engine::TRANS_ELEMENT_BYTES;
constexpr int32_t MIN_ELEMENTS = 100;
// The least free memory, after the book's share, that holds MIN_ELEMENTS.
constexpr int32_t MIN_TABLE_MEMORY = TABLE_OVERHEAD + BYTES_PER_HUNDRED * MIN_ELEMENTS / 100;

void report_out_of_memory(const MemoryPlan& plan) {
    std::fprintf(stderr, "tavro: %s\n", out_of_memory_reason(plan).c_str());
}
}  // namespace

std::string out_of_memory_reason(const MemoryPlan& plan) {
    char reason[200];
    if (plan.table_ok) {
        std::snprintf(reason, sizeof reason,
                      "Out of memory! The budget of %ld bytes was planned, but its %ld-byte "
                      "table could not be reserved",
                      static_cast<long>(plan.budget), static_cast<long>(plan.table_bytes));
        return reason;
    }
    const int32_t needed = smallest_working_budget(plan.budget);
    const int32_t short_by = needed - plan.budget;
    std::snprintf(reason, sizeof reason,
                  "Out of memory! The budget of %ld bytes is %ld byte%s short of a "
                  "transposition table (--memory %ld or more)",
                  static_cast<long>(plan.budget), static_cast<long>(short_by),
                  short_by == 1 ? "" : "s", static_cast<long>(needed));
    return reason;
}

int32_t smallest_working_budget(int32_t budget) {
    if (budget < MIN_TABLE_MEMORY) return MIN_TABLE_MEMORY;
    if (budget <= book::BOOK_AREA_COST) return budget;
    const int32_t with_book = book::BOOK_AREA_COST + MIN_TABLE_MEMORY;
    return budget < with_book ? with_book : budget;
}

MemoryPlan plan_memory(int32_t budget) {
    MemoryPlan plan;
    plan.budget = budget;
    plan.free_memory = budget;
    // Step 9. Strictly more than the book's cost.
    if (plan.free_memory > book::BOOK_AREA_COST) {
        plan.book_reserved = true;
        plan.free_memory -= book::BOOK_AREA_COST;
    }
    // Step 10. Division truncates toward zero, as the report shows.
    plan.trans_elements = ((plan.free_memory - TABLE_OVERHEAD) / BYTES_PER_HUNDRED) * 100;
    plan.extent_words = plan.trans_elements * 6;
    plan.table_bytes = plan.free_memory - TABLE_RESERVE;
    plan.table_ok = plan.table_bytes > 0 && plan.trans_elements >= MIN_ELEMENTS;
    return plan;
}

void reserve_book(const MemoryPlan& plan) {
    if (plan.book_reserved) {
        book::reserve_book_area();
    }
}

bool take_table_block(const MemoryPlan& plan) {
    if (!plan.table_ok) return false;
    void* block = std::calloc(static_cast<size_t>(plan.table_bytes), 1);
    if (block == nullptr) return false;
    engine::trans_table.base = static_cast<uint8_t*>(block);
    engine::trans_table.block_bytes = plan.table_bytes;
    engine::trans_table.trans_elements = plan.trans_elements;
    engine::trans_table.extent_words = plan.extent_words;
    return true;
}

void reserve_table(const MemoryPlan& plan) {
    if (!take_table_block(plan)) return;
    // A file listing is collected over the start of the table, inside the
    // part the table clears again after a search.
    static_assert(console::FILE_BUFFER_SIZE <= engine::TRANS_LOAN_BYTES);
    console::channel.file_buffer = engine::trans_table.base;
    console::channel.file_capacity = static_cast<uint16_t>(
        plan.table_bytes < console::FILE_BUFFER_SIZE ? plan.table_bytes
                                                     : console::FILE_BUFFER_SIZE);
}

void report_memory(const MemoryPlan& plan) {
    // Step 11.
    console::put_number(plan.free_memory);
    console::put_string(" Bytes free, ");
    console::put_number(plan.trans_elements);
    console::put_string(" Trans elements.\n");
    // Step 12.
    if (engine::trans_table.base == nullptr) {
        console::put_string("Out of memory!\n");
        report_out_of_memory(plan);
        platform::exit_program(1);
    }
}

}  // namespace console
