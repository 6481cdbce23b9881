// The database's slices and its block cache.
#include "egdb/database.h"

#include <cstdlib>

namespace egdb {

// Opens slice files on first use and keeps their decompressed blocks in memory under a byte limit.
// open_slice leaves either a slice or a reason in why_missing_, and probe calls load_block for a
// block not held yet. The blocks are owned through raw pointers; a slice's table, cache_order_ and
// cached_bytes_ all describe them and must change together.
std::string default_folder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && *data != '\0') return std::string(data) + "/tavro/egdb";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/tavro/egdb";
}

Database::Database(std::string folder, size_t cache_bytes)
    : folder_(std::move(folder)),
      cache_limit_(cache_bytes),
      slices_(MATERIAL_KEYS),
      tried_(MATERIAL_KEYS, false),
      why_missing_(MATERIAL_KEYS) {}

Database::~Database() {
    for (auto& s : slices_) {
        if (!s) continue;
        for (uint8_t* block : s->blocks) delete[] block;
    }
}

void Database::open_slice(const Material& m) {
    const size_t key = static_cast<size_t>(material_key(m));
    // Set before the checks so that a failure is remembered too: a slice file written later is not
    // noticed by this Database.
    tried_[key] = true;
    if (m.pieces() < 1 || m.pieces() > MAX_PIECES) {
        why_missing_[key] = "missing";
        return;
    }
    auto s = std::make_unique<Slice>(m);
    std::string why;
    if (!s->file.open(slice_path(folder_, m), why)) {
        why_missing_[key] = why;
        return;
    }
    const SliceHeader& h = s->file.header();
    // probe computes block numbers from the index's size, so a file with another position count
    // would not fit its block table.
    if (!(h.material == m) || h.positions != s->index.size()) {
        why_missing_[key] = "damaged: holds another material";
        return;
    }
    s->blocks.assign(h.block_count, nullptr);
    slices_[key] = std::move(s);
}

const uint8_t* Database::load_block(Slice& s, uint32_t b) {
    auto* block = new uint8_t[BLOCK_BYTES];
    if (!s.file.read_block(b, block)) {
        delete[] block;
        return nullptr;
    }
    // Blocks leave in the order they were read, however recently they were used. Since an empty
    // queue ends the loop, a limit smaller than one block still lets the newest block in. A
    // pointer returned earlier may be freed here.
    while (cached_bytes_ + BLOCK_BYTES > cache_limit_ && !cache_order_.empty()) {
        auto [oldest, number] = cache_order_.front();
        cache_order_.pop_front();
        delete[] oldest->blocks[number];
        oldest->blocks[number] = nullptr;
        cached_bytes_ -= BLOCK_BYTES;
    }
    s.blocks[b] = block;
    cached_bytes_ += BLOCK_BYTES;
    cache_order_.emplace_back(&s, b);
    return block;
}

bool Database::has_slice(const Material& m, std::string* why) {
    if (slice(m) != nullptr) return true;
    if (why != nullptr) *why = why_missing_[static_cast<size_t>(material_key(m))];
    return false;
}

const SliceHeader* Database::header(const Material& m) {
    Slice* s = slice(m);
    return s != nullptr ? &s->file.header() : nullptr;
}

}  // namespace egdb
