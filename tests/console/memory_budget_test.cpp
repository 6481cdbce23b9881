// Dividing the memory budget between the book area and the table, the
// report, and the out-of-memory exit.
#include "console/memory_budget.h"

#include <gtest/gtest.h>

#include <string>

#include "book/book_area.h"
#include "console/text.h"
#include "engine/trans_table.h"
#include "play/virtual_pc.h"

namespace {

using console::MemoryPlan;
using console::plan_memory;

struct BudgetCase {
    int32_t budget;
    bool book;
    int32_t free_after_book;
    int32_t elements;
    int32_t table_bytes;
    bool table_ok;
};

constexpr int32_t K = 7;  // any whole number of hundreds of elements

const BudgetCase BUDGET_CASES[] = {
    {60100, false, 60100, 4600, 56200, true},  // no book: all to the table
    {60101, true, 1, -300, -3899, false},      // the book leaves one byte
    {60100 + 4000 + 1200 * 1, true, 5200, 100, 1300, true},
    {60100 + 4000 + 1200 * K, true, 4000 + 1200 * K, 100 * K, 100 + 1200 * K, true},
    {60100 + 4000 + 1200 * 1 - 1, true, 5199, 0, 1299, false},  // below 100 elements
    {60100 + 3901, true, 3901, 0, 1, false},                    // a block, but no element
    {60100 + 3900, true, 3900, 0, 0, false},
    {5200, false, 5200, 100, 1300, true},
    {1, false, 1, -300, -3899, false},
    {2147483647, true, 2147423547, 178951600, 2147419647, true},
};

TEST(MemoryPlan, BudgetTable) {
    for (const BudgetCase& c : BUDGET_CASES) {
        const MemoryPlan plan = plan_memory(c.budget);
        EXPECT_EQ(plan.book_reserved, c.book) << c.budget;
        EXPECT_EQ(plan.free_memory, c.free_after_book) << c.budget;
        EXPECT_EQ(plan.trans_elements, c.elements) << c.budget;
        EXPECT_EQ(plan.extent_words, c.elements * 6) << c.budget;
        EXPECT_EQ(plan.table_bytes, c.table_bytes) << c.budget;
        EXPECT_EQ(plan.table_ok, c.table_ok) << c.budget;
        if (plan.table_ok) {
            EXPECT_GE(plan.table_bytes, plan.trans_elements * 12 + 100) << c.budget;
            EXPECT_EQ(plan.trans_elements % 100, 0) << c.budget;
        }
    }
}

// What an out-of-memory budget is told it needs: the next budget up that
// gives a table, past the book's cost when the book would be taken.
TEST(MemoryPlan, SmallestWorkingBudget) {
    const int32_t cases[][2] = {
        {1, 5200},      {5199, 5200},   {5200, 5200},   {60100, 60100},
        {60101, 65300}, {65299, 65300}, {65300, 65300}, {2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(console::smallest_working_budget(c[0]), c[1]) << c[0];
        EXPECT_TRUE(plan_memory(c[1]).table_ok) << c[1];
        if (c[1] > c[0]) {
            EXPECT_FALSE(plan_memory(c[1] - 1).table_ok) << c[1];
        }
    }
}

class Reservation : public test_pc::PcTest {
   protected:
    void SetUp() override {
        PcTest::SetUp();
        engine::trans_table = engine::TransTable{};
        book::book_area = book::BookArea{};
    }
    // Reserves and reports as start-up does; returns the exit status.
    int reserve(int32_t budget) {
        return run([budget] {
            const MemoryPlan plan = plan_memory(budget);
            console::reserve_book(plan);
            console::reserve_table(plan);
            console::report_memory(plan);
            return 0;
        });
    }
};

TEST_F(Reservation, OneByteOverTheBookCostRunsOutOfMemory) {
    EXPECT_EQ(reserve(60101), 1);
    EXPECT_NE(book::book_area.bytes, nullptr);
    EXPECT_EQ(engine::trans_table.base, nullptr);
    EXPECT_EQ(row_text(1).substr(0, 33), "1 Bytes free, -300 Trans elements");
    EXPECT_EQ(row_text(2).substr(0, 15), "Out of memory! ");
}

TEST_F(Reservation, TooFewElementsCountAsOutOfMemory) {
    EXPECT_EQ(reserve(60100 + 4000 + 1199), 1);
    EXPECT_EQ(row_text(1).substr(0, 33), "5199 Bytes free, 0 Trans elements");
    EXPECT_EQ(row_text(2).substr(0, 14), "Out of memory!");
}

TEST_F(Reservation, ABudgetAtTheBookCostGivesItAllToTheTable) {
    EXPECT_EQ(reserve(60100), 0);
    EXPECT_EQ(book::book_area.bytes, nullptr);
    EXPECT_EQ(engine::trans_table.trans_elements, 4600);
    EXPECT_EQ(engine::trans_table.extent_words, 27600);
    EXPECT_EQ(engine::trans_table.block_bytes, 56200);
    EXPECT_EQ(row_text(1).substr(0, 40), "60100 Bytes free, 4600 Trans elements.  ");
    EXPECT_EQ(row_text(2), std::string(80, ' '));
}

TEST_F(Reservation, TheFileBufferIsTheStartOfTheTable) {
    ASSERT_EQ(reserve(60100 + 4000 + 1200 * 3), 0);
    EXPECT_EQ(console::channel.file_buffer, engine::trans_table.base);
    // A small block holds fewer characters than a full buffer would.
    EXPECT_EQ(console::channel.file_capacity, 100 + 1200 * 3);
    EXPECT_EQ(row_text(1).substr(0, 37), "7600 Bytes free, 300 Trans elements. ");

    ASSERT_EQ(reserve(1 << 20), 0);
    EXPECT_EQ(console::channel.file_capacity, console::FILE_BUFFER_SIZE);
}

}  // namespace
