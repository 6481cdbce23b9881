// The master engine's transposition table: buckets of four entries, one
// cache line each, kept depth-first with ageing. An entry stores its key
// xor its data, so a torn write by another thread reads as a miss.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "master/movegen.h"

namespace master {

enum Bound : uint8_t { BOUND_NONE = 0, BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

struct TableHit {
    MoveCode move = 0;
    int16_t score = 0;
    int depth = 0;
    Bound bound = BOUND_NONE;
};

class TransTable {
   public:
    // A table of about `bytes` (rounded down to a power of two of buckets).
    explicit TransTable(size_t bytes);

    void clear();
    // Each search starts a new generation: older entries give way first.
    void new_search() { generation_ = static_cast<uint8_t>((generation_ + 1) & 63); }

    bool probe(uint64_t key, TableHit& hit) const;
    // Asks the memory for the bucket of `key` ahead of its probe.
    void prefetch(uint64_t key) const { __builtin_prefetch(&table_[key & mask_]); }
    void store(uint64_t key, MoveCode move, int score, int depth, Bound bound);

    size_t buckets() const { return mask_ + 1; }

   private:
    struct Entry {
        std::atomic<uint64_t> check{0};  // key ^ data
        std::atomic<uint64_t> data{0};
    };
    struct alignas(64) Bucket {
        Entry entries[4];
    };

    std::unique_ptr<Bucket[]> table_;
    size_t mask_ = 0;
    uint8_t generation_ = 0;
};

}  // namespace master
