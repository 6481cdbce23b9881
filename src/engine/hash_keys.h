// The per-square random keys the transposition table sums to locate and
// confirm a position; built once at start-up from the seed-1 sequence.
#pragma once

#include <cstdint>

#include "rules/board.h"

namespace engine {

struct HashKeys {
    uint16_t index_keys[rules::BOARD_CELLS];  // even; entry 0 is 0
    uint32_t lock_keys[rules::BOARD_CELLS];   // entry 0 is 0
};

extern HashKeys hash_keys;

// Three draws per square 1..299 in order (897 in all): the index key, then
// the low and the high half of the lock key.
void build_hash_keys();

}  // namespace engine
