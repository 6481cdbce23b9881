// The transposition table's memory: the one block reserved at start-up, its
// element count and its extent. The first bytes of the same block double as
// the text channel's file buffer between searches.
#pragma once

#include <cstdint>

namespace engine {

constexpr int32_t TRANS_ELEMENT_BYTES = 12;  // six 16-bit words per element

// How many of the block's first bytes may be lent out between searches (the
// text channel's file buffer): all the table has to clear again when it was
// clean before.
constexpr int32_t TRANS_LOAN_BYTES = 30000;

struct TransTable {
    uint8_t* base = nullptr;     // start of the block; null until reserved
    int32_t block_bytes = 0;     // size of the block as reserved
    int32_t trans_elements = 0;  // a multiple of 100; at least 100 once reserved
    int32_t extent_words = 0;    // trans_elements * 6
};

// The game's table: game_context's (engine/search_context.h).
extern TransTable& trans_table;

}  // namespace engine
