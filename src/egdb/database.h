// Probing the database: the slices of a folder, opened when first needed,
// and an in-memory cache of their decompressed blocks under a size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "egdb/material.h"
#include "egdb/position.h"
#include "egdb/slice_file.h"
#include "egdb/slice_index.h"

namespace egdb {

// The folder the database lives in when none is given:
// $XDG_DATA_HOME/tavro/egdb, or ~/.local/share/tavro/egdb.
std::string default_folder();

constexpr size_t DEFAULT_CACHE_BYTES = size_t{256} << 20;

class Database {
   public:
    explicit Database(std::string folder, size_t cache_bytes = DEFAULT_CACHE_BYTES);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The result for `side` to move in p; unknown when its slice is not in
    // the folder (or is damaged).
    Value probe(const Position& p, int side) {
        if (p.count() > MAX_PIECES) return Value::unknown;
        Slice* s = slice(material_of(p));
        if (s == nullptr) return Value::unknown;
        const uint64_t e = static_cast<uint64_t>(side) * s->index.size() + s->index.rank(p);
        const uint32_t b = static_cast<uint32_t>(e / BLOCK_VALUES);
        const uint8_t* block = s->blocks[b];
        if (block == nullptr) block = load_block(*s, b);
        if (block == nullptr) return Value::unknown;
        return packed_value(block, e % BLOCK_VALUES);
    }

    // Whether the slice of m is in the folder and whole; why it is not in `why`.
    bool has_slice(const Material& m, std::string* why = nullptr);
    const SliceHeader* header(const Material& m);
    const std::string& folder() const { return folder_; }
    size_t cached_bytes() const { return cached_bytes_; }

   private:
    struct Slice {
        explicit Slice(const Material& m) : index(m) {}
        SliceIndex index;
        SliceFile file;
        std::vector<uint8_t*> blocks;  // decompressed, nullptr until read
    };

    Slice* slice(const Material& m) {
        const int key = material_key(m);
        if (!tried_[static_cast<size_t>(key)]) open_slice(m);
        return slices_[static_cast<size_t>(key)].get();
    }
    void open_slice(const Material& m);
    const uint8_t* load_block(Slice& s, uint32_t b);

    std::string folder_;
    size_t cache_limit_;
    size_t cached_bytes_ = 0;
    std::vector<std::unique_ptr<Slice>> slices_;  // by material_key
    std::vector<bool> tried_;
    std::vector<std::string> why_missing_;
    // Cached blocks in the order read: the oldest goes first.
    std::deque<std::pair<Slice*, uint32_t>> cache_order_;
};

}  // namespace egdb
