// Filling the hash key tables from the random generator.
#include "engine/hash_keys.h"

#include "engine/random.h"

namespace engine {

HashKeys hash_keys;

void build_hash_keys() {
    hash_keys.index_keys[0] = 0;
    hash_keys.lock_keys[0] = 0;
    for (int i = 1; i < rules::BOARD_CELLS; ++i) {
        hash_keys.index_keys[i] = static_cast<uint16_t>(2 * random_draw());
        const uint32_t low = static_cast<uint32_t>(2 * random_draw());
        const uint32_t high = static_cast<uint32_t>(random_draw());
        hash_keys.lock_keys[i] = (high << 16) | low;
    }
}

}  // namespace engine
