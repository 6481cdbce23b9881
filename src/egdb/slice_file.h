// A slice's file: a header (format version, material, counts, checksum),
// an index of blocks, and the blocks, each a zstd frame of 2-bit values,
// so a probe reads and decompresses one block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "egdb/material.h"

namespace egdb {

// The result for the side to move, as stored (2 bits).
enum class Value : uint8_t { draw = 0, win = 1, loss = 2, unknown = 3 };

constexpr uint32_t FORMAT_VERSION = 1;
// Values per block: 16 KB packed.
constexpr uint32_t BLOCK_VALUES = 65536;
constexpr uint32_t BLOCK_BYTES = BLOCK_VALUES / 4;

struct SliceHeader {
    uint32_t version = FORMAT_VERSION;
    Material material;
    uint64_t positions = 0;  // per side to move; the file holds both
    uint64_t wins = 0;       // over both sides to move
    uint64_t losses = 0;
    uint64_t draws = 0;
    uint32_t block_values = BLOCK_VALUES;
    uint32_t block_count = 0;
    uint64_t checksum = 0;  // of the whole file, this field taken as 0
};

// "DIR/b21w10.egdb".
std::string slice_path(const std::string& dir, const Material& m);

// The value of entry e (side * positions + index) of packed 2-bit values.
inline Value packed_value(const uint8_t* packed, uint64_t e) {
    return static_cast<Value>((packed[e / 4] >> (2 * (e % 4))) & 3);
}
inline void set_packed_value(uint8_t* packed, uint64_t e, Value v) {
    packed[e / 4] = static_cast<uint8_t>((packed[e / 4] & ~(3 << (2 * (e % 4)))) |
                                         (static_cast<int>(v) << (2 * (e % 4))));
}

// Writes the slice of `packed` (2 * positions values, padded to whole
// blocks) to path through a temporary file renamed into place, so the file
// is whole or absent. The counts are taken from the values.
bool write_slice(const std::string& path, const Material& m, uint64_t positions,
                 const std::vector<uint8_t>& packed, std::string& error);

// An open slice file, its checksum verified.
class SliceFile {
   public:
    SliceFile() = default;
    SliceFile(const SliceFile&) = delete;
    SliceFile& operator=(const SliceFile&) = delete;
    ~SliceFile();

    // False with the reason ("damaged: checksum", ...) when the file is
    // missing, of another format or damaged.
    bool open(const std::string& path, std::string& error);
    const SliceHeader& header() const { return header_; }
    // Decompresses block b into out (BLOCK_BYTES); false on a read error.
    bool read_block(uint32_t b, uint8_t* out) const;

   private:
    int fd_ = -1;
    SliceHeader header_;
    uint64_t data_start_ = 0;
    std::vector<uint64_t> offsets_;
};

// Whether path holds a whole, undamaged slice of material m.
bool slice_complete(const std::string& path, const Material& m, std::string& why);

}  // namespace egdb
