// Transposition-table use by the search: the working depth threshold, the
// hit and miss counts, and clearing, hashing, probing and storing on the
// table block reserved at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/trans_table.h"

namespace engine {

// One element of the table block: six 16-bit words, the lock low word first.
struct TransEntry {
    int16_t depth_left;  // iq_level - depth_used when stored; 0 empty
    int16_t score;
    int16_t low;   // alpha when stored
    int16_t high;  // beta when stored
    uint32_t lock;
};
static_assert(sizeof(TransEntry) == 12, "six 16-bit words");

struct TransState {
    int16_t hash_threshold = 22;
    uint32_t trans_hits = 0;
    uint32_t trans_misses = 0;
    // The block and element count as the last full clear left them, while
    // no store has been made since (null: not known to be empty). A search
    // that stores nothing (every fixed-depth search shallower than the
    // threshold) then leaves nothing to clear but the file buffer's bytes.
    const uint8_t* clean_base = nullptr;
    int32_t clean_elements = 0;
    // The element count element_remainder last saw and its reciprocal,
    // ceil(2^64 / count).
    uint32_t reciprocal_count = 0;
    uint64_t reciprocal = 0;
};

// The game's table records: game_context's (engine/search_context.h).
extern TransState& trans_state;

struct SearchContext;

// The table exists and is large enough to be indexed (at least 100 elements).
bool trans_table_usable(const SearchContext& c);
// |hash_depth|, half as much again when no king is on the board.
void set_hash_threshold(SearchContext& c);
void clear_trans_table(SearchContext& c);
// Tells the table that its block is all zero (fresh from calloc), so the
// next clear need not touch it: a forked process then copies none of it.
void mark_trans_table_empty();
// sum % count for count >= 1, as hash_position works it out (without a
// division); exact for every 32-bit sum.
uint32_t element_remainder(TransState& t, uint32_t sum, uint32_t count);
// 1 with node_score set from the table, 0 otherwise.
int16_t trans_probe(SearchContext& c);

// The same in two steps, so the search can have the element fetched from
// memory while it does other work: the position's index and lock, a
// prefetch of its element, and the probe with them.
struct TransKey {
    uint32_t index;
    uint32_t lock;
};
// Index (even with Black to move, odd with White) and lock of the position.
TransKey hash_key(SearchContext& c);
// Inline: a call would cost more than the prefetch itself.
inline void prefetch_trans_entry(const TransTable& table, TransKey key) {
    __builtin_prefetch(table.base + static_cast<size_t>(key.index) * sizeof(TransEntry));
}
int16_t trans_probe_at(SearchContext& c, TransKey key);
void trans_store(SearchContext& c);

// The same on game_context.
bool trans_table_usable();
void set_hash_threshold();
void clear_trans_table();
uint32_t element_remainder(uint32_t sum, uint32_t count);
void hash_position(uint32_t& index, uint32_t& lock);
int16_t trans_probe();
void trans_store();

}  // namespace engine
