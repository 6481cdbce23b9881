// The perfect index of a slice: every position of one material (men off
// their crown rows, no two pieces on a square) gets one number from 0 to
// size - 1, by the combinations of the black men's squares, the white men's
// among the squares left, then the black and the white kings'.
#pragma once

#include <cstdint>
#include <vector>

#include "egdb/material.h"
#include "egdb/position.h"

namespace egdb {

class SliceIndex {
   public:
    explicit SliceIndex(const Material& m);

    const Material& material() const { return material_; }
    // Positions of the slice, one side to move.
    uint64_t size() const { return size_; }

    uint64_t rank(const Position& p) const;
    Position unrank(uint64_t index) const;

   private:
    Material material_;
    uint64_t black_king_ways_ = 1;  // placements of the black kings once the men stand
    uint64_t white_king_ways_ = 1;
    uint64_t size_ = 0;
    // [i]: the placements of both sides' men before black-men combination i.
    std::vector<uint64_t> men_offset_;
};

// n choose k, for n up to 32.
uint64_t choose(int n, int k);

}  // namespace egdb
