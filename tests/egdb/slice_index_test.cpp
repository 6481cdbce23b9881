// The perfect index: every number of a slice names one position and back,
// and the slices of each piece count add up to the published counts.
#include "egdb/slice_index.h"

#include <gtest/gtest.h>

#include <bit>

#include "egdb/material.h"

namespace {

TEST(EgdbIndex, RankUndoesUnrankInEverySliceOfUpToThreePieces) {
    for (const egdb::PlannedSlice& s : egdb::build_plan(3)) {
        const egdb::SliceIndex index(s.material);
        for (uint64_t i = 0; i < index.size(); ++i) {
            const egdb::Position p = index.unrank(i);
            // Going through every number also shows that no two give the same position, since rank
            // could return only one of them.
            ASSERT_EQ(index.rank(p), i) << egdb::slice_name(s.material);
            ASSERT_TRUE(egdb::material_of(p) == s.material);
            ASSERT_EQ(p.men[egdb::BLACK] & egdb::CROWN_ROW[egdb::BLACK], 0u);
            ASSERT_EQ(p.men[egdb::WHITE] & egdb::CROWN_ROW[egdb::WHITE], 0u);
        }
    }
}

TEST(EgdbIndex, RankUndoesUnrankAcrossLargerSlices) {
    for (const char* name : {"b21w11", "b12w20", "b30w02", "b22w11"}) {
        egdb::Material m;
        ASSERT_TRUE(egdb::parse_slice_name(name, m));
        const egdb::SliceIndex index(m);
        for (uint64_t i = 0; i < index.size(); i += 997) {
            ASSERT_EQ(index.rank(index.unrank(i)), i) << name;
        }
        // The steps of 997 rarely land on the last number, so it is checked on its own.
        ASSERT_EQ(index.rank(index.unrank(index.size() - 1)), index.size() - 1) << name;
    }
}

// Board configurations without the side to move, both colours and kinds.
TEST(EgdbIndex, PositionsPerPieceCountAreThePublishedOnes) {
    // For one piece: a man has 28 squares, its crown row being left out, and a king 32, so both
    // colours give 2 x (28 + 32) = 120.
    const uint64_t published[] = {120, 6972, 261224, 7092774, 148688232, 2503611964};
    for (int n = 1; n <= 6; ++n) {
        uint64_t total = 0;
        for (const egdb::PlannedSlice& s : egdb::build_plan(n)) {
            // The plan for n pieces also holds the smaller slices, which the total must leave out.
            if (s.material.pieces() == n) total += egdb::SliceIndex(s.material).size();
        }
        EXPECT_EQ(total, published[n - 1]) << n << " pieces";
    }
}

TEST(EgdbIndex, SliceNames) {
    egdb::Material m;
    ASSERT_TRUE(egdb::parse_slice_name("b21w10", m));
    EXPECT_TRUE(m == (egdb::Material{2, 1, 1, 0}));
    EXPECT_EQ(egdb::slice_name(m), "b21w10");
    // b00w00 has no piece, and b91w00 and b44w10 add up to 10 and 9 pieces, too many for a slice.
    for (const char* bad : {"", "b00w00", "b21w1", "b21x10", "b91w00", "b44w10", "B21w10"}) {
        EXPECT_FALSE(egdb::parse_slice_name(bad, m)) << bad;
    }
}

// Every slice comes after the slices it needs, and those are the slices
// its moves reach.
TEST(EgdbIndex, ThePlanBuildsEachSliceAfterItsNeeds) {
    const auto plan = egdb::build_plan(5);
    for (size_t i = 0; i < plan.size(); ++i) {
        for (const egdb::Material& need : plan[i].needs) {
            // Stays false for a need that is not in the plan before i; one of the same level fails
            // too, so a level never depends on itself.
            bool earlier = false;
            for (size_t j = 0; j < i; ++j) {
                if (plan[j].material == need) earlier = plan[j].level < plan[i].level;
            }
            EXPECT_TRUE(earlier) << egdb::slice_name(plan[i].material) << " needs "
                                 << egdb::slice_name(need);
        }
    }
    const egdb::Material m{1, 0, 0, 1};  // b10w01
    const auto needs = egdb::needed_slices(m);
    std::vector<std::string> names;
    for (const auto& n : needs) names.push_back(egdb::slice_name(n));
    // White takes the man (b00w01), the man crowns (b01w01), takes the king (b10w00), or takes it
    // and crowns on landing (b01w00).
    EXPECT_EQ(names, (std::vector<std::string>{"b00w01", "b01w00", "b01w01", "b10w00"}));
}

}  // namespace
