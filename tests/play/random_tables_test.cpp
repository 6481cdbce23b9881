// The seed-1 tables: hash keys and evaluation noise, the same on every run,
// and a default memory budget whose table covers every index sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "console/memory_budget.h"
#include "engine/eval_noise.h"
#include "engine/hash_keys.h"
#include "engine/params.h"
#include "engine/random.h"
#include "engine/reset_state.h"
#include "platform/platform.h"
#include "rules/board.h"

namespace {

using namespace engine;

TEST(Random, DrawsAreFifteenBitsAndFollowTheSeed) {
    seed_random(1);
    int16_t first[8];
    bool high_bit_seen = false;
    for (int16_t& d : first) d = random_draw();
    for (int i = 0; i < 10000; ++i) {
        const int16_t d = random_draw();
        ASSERT_GE(d, 0);
        high_bit_seen = high_bit_seen || (d & 0x4000) != 0;
    }
    EXPECT_TRUE(high_bit_seen);
    seed_random(1);
    for (int16_t d : first) EXPECT_EQ(random_draw(), d);
    seed_random(2);
    EXPECT_NE(random_draw(), first[0]);
}

TEST(HashKeys, SameOnEveryRunAndShapedAsTheTableNeeds) {
    seed_random(1);
    build_hash_keys();
    const HashKeys first = hash_keys;
    // The generator has moved on by exactly three draws per square.
    const int16_t next = random_draw();
    seed_random(1);
    for (int i = 0; i < 897; ++i) random_draw();
    EXPECT_EQ(random_draw(), next);

    seed_random(1);
    build_hash_keys();
    EXPECT_EQ(std::memcmp(&first, &hash_keys, sizeof first), 0);
    EXPECT_EQ(hash_keys.index_keys[0], 0);
    EXPECT_EQ(hash_keys.lock_keys[0], 0u);
    for (int i = 1; i < rules::BOARD_CELLS; ++i) {
        EXPECT_EQ(hash_keys.index_keys[i] % 2, 0) << i;
        EXPECT_EQ(hash_keys.lock_keys[i] & 1, 0u) << i;  // the doubled low half
    }
    // Square 1 takes the first three draws.
    seed_random(1);
    const uint16_t a = static_cast<uint16_t>(random_draw());
    const uint32_t b = static_cast<uint32_t>(random_draw());
    const uint32_t c = static_cast<uint32_t>(random_draw());
    EXPECT_EQ(hash_keys.index_keys[1], 2 * a);
    EXPECT_EQ(hash_keys.lock_keys[1], (c << 16) | (2 * b));
}

constexpr uint32_t HASH_KEY_FINGERPRINT = 1706631712u;

// A checksum of this generator's seed-1 keys: a different figure means the
// keys changed between builds, and with them every table index.
TEST(HashKeys, FingerprintOfTheSeedOneKeys) {
    seed_random(1);
    build_hash_keys();
    uint32_t sum = 0;
    for (int i = 0; i < rules::BOARD_CELLS; ++i) {
        sum = sum * 31 + hash_keys.index_keys[i];
        sum = sum * 31 + hash_keys.lock_keys[i];
    }
    EXPECT_EQ(sum, HASH_KEY_FINGERPRINT);
}

struct NoiseCase {
    int16_t level;
    int lowest, highest;  // the range the offsets must stay in
    bool spread;          // both extremes' neighbourhoods are reached
};

TEST(EvalNoise, LevelsGiveTheirRanges) {
    const NoiseCase cases[] = {
        {7, -36, 36, true}, {1, 0, 0, false},
        {0, 0, 0, false},   {-5, -4, 4, true},
        {-1, 0, 0, false},  {1000, -32767, 32767, true},  // products past 16 bits saturate
    };
    for (const NoiseCase& c : cases) {
        params.noise_level = c.level;
        seed_random(1);
        fill_eval_noise();
        int low = 0;
        int high = 0;
        for (int16_t v : eval_noise.offsets) {
            low = std::min<int>(low, v);
            high = std::max<int>(high, v);
        }
        EXPECT_GE(low, c.lowest) << c.level;
        EXPECT_LE(high, c.highest) << c.level;
        if (c.spread) {
            EXPECT_LT(low, 0) << c.level;
            EXPECT_GT(high, 0) << c.level;
        }
    }
    engine::reset_state();
}

TEST(EvalNoise, DefaultLevelIsTheSameOnEveryRun) {
    engine::reset_state();
    seed_random(1);
    fill_eval_noise();
    const EvalNoise first = eval_noise;
    seed_random(1);
    fill_eval_noise();
    EXPECT_EQ(std::memcmp(&first, &eval_noise, sizeof first), 0);
}

// The table index is the sum of the index keys of the occupied cells, taken
// modulo the element count: entries past the largest sum are never used,
// and a table smaller than the sums folds positions together. The default
// budget is chosen so that every sum any variant can reach (all squares of
// the fullest board occupied) has an entry of its own.
TEST(DefaultBudget, TableCoversEveryReachableIndexSum) {
    seed_random(1);
    build_hash_keys();
    int64_t largest = 0;
    for (int width = 4; width <= 10; ++width) {
        for (int height = 4; height <= 10; ++height) {
            for (int parity = 0; parity < 2; ++parity) {
                int64_t sum = 0;
                for (int y = 1; y <= height; ++y) {
                    for (int x = 1; x <= width; ++x) {
                        if ((x + y) % 2 != parity) sum += hash_keys.index_keys[y * (width + 2) + x];
                    }
                }
                largest = std::max(largest, sum);
            }
        }
    }
    const console::MemoryPlan plan =
        console::plan_memory(static_cast<int32_t>(platform::default_memory_budget()));
    ASSERT_TRUE(plan.table_ok);
    EXPECT_GT(plan.trans_elements, largest + 1);
    // ... and not much more: a tenth of headroom at most.
    EXPECT_LT(plan.trans_elements, largest + largest / 10);
}

}  // namespace
