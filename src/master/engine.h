// The master engine's front: one move for a position, searched with a
// table the caller keeps between moves.
#pragma once

#include <cstddef>
#include <memory>

#include "master/search.h"

namespace master {

// The table of a default engine: 32 MB.
constexpr size_t DEFAULT_TABLE_BYTES = size_t{32} << 20;

// A search thread and its table, for callers that search one position at
// a time.
struct Engine {
    explicit Engine(size_t table_bytes = DEFAULT_TABLE_BYTES) : table(table_bytes) {}

    TransTable table;
    std::unique_ptr<SearchContext> context = std::make_unique<SearchContext>();

    SearchResult think(const Position& p, const GameHistory& history, const SearchLimits& limits) {
        return search(p, history, limits, *context, table);
    }
};

}  // namespace master
