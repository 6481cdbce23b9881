// Hashing the piece lists, and probing and storing under the depth,
// lock and window rules.
#include "engine/transposition.h"

#include "engine/hash_keys.h"
#include "engine/params.h"
#include "engine/search.h"
#include "engine/search_context.h"
#include "engine/trans_table.h"
#include "rules/make_step.h"
#include "rules/movegen.h"

namespace engine {

static inline TransEntry* entries(const TransTable& table) {
    return reinterpret_cast<TransEntry*>(table.base);
}

bool trans_table_usable(const SearchContext& c) {
    return c.table.base != nullptr && c.table.trans_elements >= 100;
}

void set_hash_threshold(SearchContext& c) {
    const int16_t d = c.params.hash_depth;
    int16_t t = static_cast<int16_t>(d < 0 ? -d : d);
    const int16_t* count = rules::material.piece_count;
    if (count[rules::BLACK_KING] == 0 && count[rules::WHITE_KING] == 0)
        t = static_cast<int16_t>(t + t / 2);
    c.trans.hash_threshold = t;
}

void clear_trans_table(SearchContext& c) {
    if (c.params.hash_depth == 0 || !trans_table_usable(c)) return;
    TransEntry* e = entries(c.table);
    int32_t n = c.table.trans_elements;
    TransState& t = c.trans;
    if (t.clean_base == c.table.base && t.clean_elements == n) {
        // Only the loan of the block's first bytes (the text channel's file
        // buffer) can have written to the table since.
        constexpr int32_t buffer_elements =
            (TRANS_LOAN_BYTES + TRANS_ELEMENT_BYTES - 1) / TRANS_ELEMENT_BYTES;
        if (n > buffer_elements) n = buffer_elements;
    } else {
        t.clean_base = c.table.base;
        t.clean_elements = n;
    }
    // Four entries a turn: the table is large and the loop's own count and
    // test would otherwise cost more than the stores.
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        e[i].depth_left = 0;
        e[i + 1].depth_left = 0;
        e[i + 2].depth_left = 0;
        e[i + 3].depth_left = 0;
    }
    for (; i < n; ++i) e[i].depth_left = 0;
}

void mark_trans_table_empty() {
    trans_state.clean_base = trans_table.base;
    trans_state.clean_elements = trans_table.trans_elements;
}

namespace {

__extension__ using WideProduct = unsigned __int128;  // a 64 by 64-bit product

}  // namespace

// Through the reciprocal, worked out again whenever the table's element
// count is another one: a remainder then takes two multiplications instead
// of a division, and is exact for every 32-bit sum and every count.
uint32_t element_remainder(TransState& t, uint32_t sum, uint32_t count) {
    if (t.reciprocal_count != count) [[unlikely]] {
        t.reciprocal_count = count;
        t.reciprocal = count != 0 ? ~uint64_t{0} / count + 1 : 0;
    }
    const uint64_t fraction = t.reciprocal * sum;
    return static_cast<uint32_t>((static_cast<WideProduct>(fraction) * count) >> 64);
}

TransKey hash_key(SearchContext& c) {
    const rules::PieceLists& p = rules::pieces;
    const HashKeys& k = hash_keys;
    uint32_t sum = 0;
    uint32_t lk = 0;
    for (int i = 0; i < p.white_count; ++i) {
        sum += k.index_keys[p.white_squares[i]];
        lk += k.lock_keys[p.white_squares[i]];
    }
    for (int i = 0; i < p.black_count; ++i) {
        sum += k.index_keys[p.black_squares[i]];
        lk += k.lock_keys[p.black_squares[i]];
    }
    TransKey key;
    key.index = element_remainder(c.trans, sum, static_cast<uint32_t>(c.table.trans_elements)) | 1u;
    key.index -= rules::board.side_to_move == rules::BLACK;  // even for Black, odd for White
    key.lock = lk;
    return key;
}

int16_t trans_probe(SearchContext& c) {
    // Step 1.
    return trans_probe_at(c, hash_key(c));
}

int16_t trans_probe_at(SearchContext& c, TransKey key) {
    SearchState& s = c.search;
    const uint32_t lock = key.lock;
    const TransEntry& e = entries(c.table)[key.index];
    // Step 2. Too shallow: not counted.
    if (e.depth_left < c.params.iq_level - s.depth_used) return 0;
    // Step 3.
    if (e.lock != lock) {
        ++c.trans.trans_misses;
        return 0;
    }
    // Step 4.
    bool fits;
    if (c.params.hash_depth >= 0) {
        fits = e.low <= s.alpha && e.high >= s.beta;
    } else if (rules::board.side_to_move == rules::BLACK) {
        fits = e.low <= s.alpha;
    } else {
        fits = e.high >= s.beta;
    }
    // Step 5.
    if (!fits) {
        ++c.trans.trans_misses;
        return 0;
    }
    s.node_score = e.score;
    ++c.trans.trans_hits;
    return 1;
}

void trans_store(SearchContext& c) {
    const SearchState& s = c.search;
    // Step 1.
    const TransKey key = hash_key(c);
    TransEntry& e = entries(c.table)[key.index];
    const int r = c.params.iq_level - s.depth_used;
    // Steps 2 and 3. Only an entry with more than 10 units of extra depth stays.
    if (e.depth_left > r + 10) return;
    c.trans.clean_base = nullptr;
    e.depth_left = static_cast<int16_t>(r);
    e.score = s.node_score;
    e.low = s.alpha;
    e.high = s.beta;
    e.lock = key.lock;
}

bool trans_table_usable() {
    return trans_table_usable(game_context);
}

void set_hash_threshold() {
    set_hash_threshold(game_context);
}

void clear_trans_table() {
    clear_trans_table(game_context);
}

uint32_t element_remainder(uint32_t sum, uint32_t count) {
    return element_remainder(game_context.trans, sum, count);
}

void hash_position(uint32_t& index, uint32_t& lock) {
    const TransKey key = hash_key(game_context);
    index = key.index;
    lock = key.lock;
}

int16_t trans_probe() {
    return trans_probe(game_context);
}

void trans_store() {
    trans_store(game_context);
}

}  // namespace engine
