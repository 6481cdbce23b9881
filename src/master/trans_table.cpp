// Probing and storing the transposition table.
#include "master/trans_table.h"

#include <bit>

namespace master {

namespace {

// data: move 16 bits, score 16, depth 8, bound 2 and generation 6, and
// the key's high 16 bits again (the check word holds all 64).
uint64_t pack(MoveCode move, int score, int depth, Bound bound, uint8_t generation) {
    return static_cast<uint64_t>(move) | static_cast<uint64_t>(static_cast<uint16_t>(score)) << 16 |
           static_cast<uint64_t>(static_cast<uint8_t>(depth)) << 32 |
           static_cast<uint64_t>(bound) << 40 | static_cast<uint64_t>(generation & 63) << 42;
}

int depth_of(uint64_t d) {
    return static_cast<uint8_t>(d >> 32);
}

uint8_t generation_of(uint64_t d) {
    return static_cast<uint8_t>((d >> 42) & 63);
}

}  // namespace

TransTable::TransTable(size_t bytes) {
    size_t n = bytes / sizeof(Bucket);
    n = n < 1 ? 1 : std::bit_floor(n);
    table_ = std::make_unique<Bucket[]>(n);
    mask_ = n - 1;
}

void TransTable::clear() {
    for (size_t i = 0; i <= mask_; ++i) {
        for (Entry& e : table_[i].entries) {
            e.check.store(0, std::memory_order_relaxed);
            e.data.store(0, std::memory_order_relaxed);
        }
    }
    generation_ = 0;
}

bool TransTable::probe(uint64_t key, TableHit& hit) const {
    const Bucket& b = table_[key & mask_];
    for (const Entry& e : b.entries) {
        const uint64_t d = e.data.load(std::memory_order_relaxed);
        if ((e.check.load(std::memory_order_relaxed) ^ d) != key || d == 0) continue;
        hit.move = static_cast<MoveCode>(d);
        hit.score = static_cast<int16_t>(d >> 16);
        hit.depth = depth_of(d);
        hit.bound = static_cast<Bound>((d >> 40) & 3);
        return true;
    }
    return false;
}

void TransTable::store(uint64_t key, MoveCode move, int score, int depth, Bound bound) {
    Bucket& b = table_[key & mask_];
    Entry* victim = &b.entries[0];
    int worst = 1 << 30;
    for (Entry& e : b.entries) {
        const uint64_t d = e.data.load(std::memory_order_relaxed);
        if ((e.check.load(std::memory_order_relaxed) ^ d) == key && d != 0) {
            // The same position: keep the old best move when the new result has none,
            // and a deeper result of this search unless the new one is exact.
            if (move == 0) move = static_cast<MoveCode>(d);
            if (generation_of(d) == generation_ && depth_of(d) > depth + 2 && bound != BOUND_EXACT)
                return;
            victim = &e;
            break;
        }
        // Depth first, less 8 plies for each generation of age.
        const int age = (generation_ - generation_of(d)) & 63;
        const int value = d == 0 ? -1000 : depth_of(d) - 8 * age;
        if (value < worst) {
            worst = value;
            victim = &e;
        }
    }
    const uint64_t d = pack(move, score, depth < 0 ? 0 : depth, bound, generation_);
    victim->data.store(d, std::memory_order_relaxed);
    victim->check.store(key ^ d, std::memory_order_relaxed);
}

}  // namespace master
