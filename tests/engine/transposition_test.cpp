// The transposition table: index and lock, the depth, lock and window rules
// of the probe, the replacement rule of the store, and the switched-off table.
#include "engine/transposition.h"

#include "engine/trans_table.h"
#include "engine_fixture.h"

namespace {

using engine_test::EngineTest;

class TransTest : public EngineTest {
   protected:
    void SetUp() override {
        EngineTest::SetUp();
        load("B:W21-32:B1-12");
        rules::build_piece_lists();
        engine::search_state.hash_on = 1;
        engine::clear_trans_table();
        engine::params.iq_level = 100;
    }
    // Stores node_score with iq_level - depth_used = remaining.
    static void store(int remaining, int16_t score, int16_t low, int16_t high) {
        engine::search_state.depth_used = static_cast<int16_t>(engine::params.iq_level - remaining);
        engine::search_state.node_score = score;
        engine::search_state.alpha = low;
        engine::search_state.beta = high;
        engine::trans_store();
    }
    static int16_t probe(int remaining, int16_t alpha, int16_t beta) {
        engine::search_state.depth_used = static_cast<int16_t>(engine::params.iq_level - remaining);
        engine::search_state.alpha = alpha;
        engine::search_state.beta = beta;
        engine::search_state.node_score = 0;
        return engine::trans_probe();
    }
};

TEST_F(TransTest, SidesUseNeighbouringEntries) {
    uint32_t black_index = 0, white_index = 0, black_lock = 0, white_lock = 0;
    engine::hash_position(black_index, black_lock);
    rules::board.side_to_move = rules::WHITE;
    engine::hash_position(white_index, white_lock);
    EXPECT_EQ(black_index % 2, 0u);
    EXPECT_EQ(white_index, black_index + 1);
    EXPECT_EQ(white_lock, black_lock);
    EXPECT_LT(white_index, static_cast<uint32_t>(engine::trans_table.trans_elements));
}

TEST_F(TransTest, PieceKindsAndColoursShareAnEntry) {
    uint32_t index = 0, lock = 0, index2 = 0, lock2 = 0;
    load("B:W18,21:B1,2");
    rules::build_piece_lists();
    engine::hash_position(index, lock);
    store(40, 555, -100, 100);
    load("B:W21:BK18,1,2");
    rules::build_piece_lists();
    engine::hash_position(index2, lock2);
    EXPECT_EQ(index2, index);
    EXPECT_EQ(lock2, lock);
    EXPECT_EQ(probe(30, -50, 50), 1);
    EXPECT_EQ(engine::search_state.node_score, 555);
}

TEST_F(TransTest, ReplacementKeepsOnlyMuchDeeperEntries) {
    store(40, 1, -100, 100);
    store(29, 2, -100, 100);  // 40 > 29 + 10: kept
    EXPECT_EQ(probe(29, -50, 50), 1);
    EXPECT_EQ(engine::search_state.node_score, 1);
    store(30, 3, -100, 100);  // 40 <= 30 + 10: replaced
    EXPECT_EQ(probe(30, -50, 50), 1);
    EXPECT_EQ(engine::search_state.node_score, 3);
}

TEST_F(TransTest, ProbeRules) {
    store(20, 7, -100, 100);
    struct Case {
        int remaining;
        int16_t alpha, beta;
        int16_t hash_depth;
        int16_t side;
        int16_t hit;
        uint32_t misses;  // counted so far
    };
    const Case cases[] = {
        {25, -50, 50, 22, rules::BLACK, 0, 0},   // too shallow: not even a miss
        {20, -50, 50, 22, rules::BLACK, 1, 0},   // window inside the stored one
        {20, -150, 50, 22, rules::BLACK, 0, 1},  // alpha below the stored low
        {20, -50, 150, 22, rules::BLACK, 0, 2},  // beta above the stored high
        // One-sided: Black compares the low bound only, White the high.
        {20, -50, 150, -22, rules::BLACK, 1, 2},
        {20, -150, 50, -22, rules::BLACK, 0, 3},
    };
    for (const Case& c : cases) {
        engine::params.hash_depth = c.hash_depth;
        rules::board.side_to_move = c.side;
        EXPECT_EQ(probe(c.remaining, c.alpha, c.beta), c.hit)
            << c.remaining << " " << c.alpha << " " << c.beta;
        EXPECT_EQ(engine::trans_state.trans_misses, c.misses);
    }
    // White's entry is another one; store there and test its one-sided rule.
    rules::board.side_to_move = rules::WHITE;
    engine::params.hash_depth = 22;
    store(20, 9, -100, 100);
    engine::params.hash_depth = -22;
    EXPECT_EQ(probe(20, -150, 50), 1);
    EXPECT_EQ(probe(20, -50, 150), 0);
}

TEST_F(TransTest, AnotherLockIsAMiss) {
    store(40, 1, -100, 100);
    load("B:W20-32:B1-11");  // another position, maybe another entry
    rules::build_piece_lists();
    uint32_t index = 0, lock = 0;
    engine::hash_position(index, lock);
    auto* entries = reinterpret_cast<engine::TransEntry*>(engine::trans_table.base);
    entries[index] = engine::TransEntry{40, 1, -100, 100, lock + 1};
    EXPECT_EQ(probe(30, -50, 50), 0);
    EXPECT_EQ(engine::trans_state.trans_misses, 1u);
}

TEST_F(TransTest, ThresholdGrowsWithoutKings) {
    struct Case {
        const char* fen;
        int16_t hash_depth;
        int16_t threshold;
    };
    const Case cases[] = {
        {"B:W21-32:B1-12", 22, 33}, {"B:WK21,22:B1-12", 22, 22}, {"B:W21-32:B1-12", -22, 33}};
    for (const Case& c : cases) {
        load(c.fen);
        engine::params.hash_depth = c.hash_depth;
        rules::count_material();
        engine::set_hash_threshold();
        EXPECT_EQ(engine::trans_state.hash_threshold, c.threshold) << c.fen;
    }
}

TEST_F(TransTest, SearchUsesTheTableOnlyWhenSwitchedOnAndLargeEnough) {
    const char* fen = "B:W14,20,21,22,24,25,27,28,29,31:B1,3,5,6,7,9,10,11,12,16";
    engine::params.hash_depth = 22;
    load(fen);
    engine::search_fixed(120);
    EXPECT_GT(engine::trans_state.trans_hits + engine::trans_state.trans_misses, 0u);
    // Off by the parameter, and with too small a table.
    engine::params.hash_depth = 0;
    load(fen);
    engine::search_fixed(120);
    EXPECT_EQ(engine::trans_state.trans_hits + engine::trans_state.trans_misses, 0u);
    engine::params.hash_depth = 22;
    const int32_t elements = engine::trans_table.trans_elements;
    engine::trans_table.trans_elements = 0;
    load(fen);
    engine::search_fixed(120);
    engine::trans_table.trans_elements = elements;
    EXPECT_EQ(engine::trans_state.trans_hits + engine::trans_state.trans_misses, 0u);
}

// The remainder taken without a division agrees with % on the edges of
// both operands, for the table sizes in use and the extremes of a count.
TEST(TransRemainder, AgreesWithTheDivisionOnEdgeValues) {
    const uint32_t counts[] = {1,        2,           3,           100,         4600,      1666600,
                               1u << 31, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu, 999999937u};
    const uint32_t sums[] = {0,           1,           2,           99,         100,     101,
                             65534,       65535,       65536,       1666599,    1666600, 3333201,
                             0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    for (const uint32_t count : counts) {
        for (const uint32_t sum : sums) {
            EXPECT_EQ(engine::element_remainder(sum, count), sum % count) << sum << " % " << count;
            // Around each multiple of the count near the sum, too.
            const uint64_t multiple = static_cast<uint64_t>(sum) / count * count;
            for (const uint64_t near : {multiple - 1, multiple, multiple + 1}) {
                if (near > 0xFFFFFFFFu) continue;
                const uint32_t n = static_cast<uint32_t>(near);
                EXPECT_EQ(engine::element_remainder(n, count), n % count) << n << " % " << count;
            }
        }
    }
}

}  // namespace
