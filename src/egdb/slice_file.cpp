// Writing and reading slice files.
#include "egdb/slice_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <zstd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace egdb {

namespace {

// Packs a slice's 2-bit values into one file and reads them back a block at a time. write_slice
// counts the values, compresses each block into its own zstd frame, sums header, index and frames,
// and renames the finished temporary file into place. SliceFile::open checks header, index and
// checksum before it returns true, and the offsets it loads are what read_block uses to find a
// frame. encode_header and decode_header have to agree on the byte layout, and writer and reader
// both take the checksum with its own field as zero.
constexpr char MAGIC[8] = {'T', 'A', 'V', 'R', 'O', 'E', 'D', 'B'};
constexpr size_t HEADER_BYTES = 64;
// The fields before it fill 8 magic + 4 version + 4 piece counts + 4 * 8 totals + 2 * 4 block
// fields = 56 bytes, and the 8-byte checksum ends the 64-byte header. A changed field in
// encode_header moves this offset too.
constexpr size_t CHECKSUM_AT = 56;
constexpr int COMPRESSION_LEVEL = 9;

// A 64-bit FNV-1a over bytes, continued across calls.
struct Checksum {
    uint64_t h = 0xcbf29ce484222325ull;
    // The state after each byte depends only on the bytes so far, so the split into calls doesn't
    // matter: the writer adds three buffers, the reader fixed-size chunks, and both reach the same
    // sum.
    void add(const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
};

// Stores v at `at` and moves `at` past it, so the order of the calls is the file layout. memcpy
// keeps the fields unpadded and needs no alignment; the bytes are in the machine's own order.
template <class T>
void put(uint8_t* out, size_t& at, T v) {
    std::memcpy(out + at, &v, sizeof v);
    at += sizeof v;
}

template <class T>
T get(const uint8_t* in, size_t& at) {
    T v;
    std::memcpy(&v, in + at, sizeof v);
    at += sizeof v;
    return v;
}

void encode_header(const SliceHeader& h, uint8_t* out) {
    std::memset(out, 0, HEADER_BYTES);
    std::memcpy(out, MAGIC, sizeof MAGIC);
    size_t at = sizeof MAGIC;
    put<uint32_t>(out, at, h.version);
    const Material& m = h.material;
    for (int c : {m.black_men, m.black_kings, m.white_men, m.white_kings})
        put<uint8_t>(out, at, static_cast<uint8_t>(c));
    put<uint64_t>(out, at, h.positions);
    put<uint64_t>(out, at, h.wins);
    put<uint64_t>(out, at, h.losses);
    put<uint64_t>(out, at, h.draws);
    put<uint32_t>(out, at, h.block_values);
    put<uint32_t>(out, at, h.block_count);
    put<uint64_t>(out, at, h.checksum);
}

// Reads the fields in exactly the order encode_header puts them. Only the magic is judged here;
// version and block size are left to the caller.
bool decode_header(const uint8_t* in, SliceHeader& h) {
    if (std::memcmp(in, MAGIC, sizeof MAGIC) != 0) return false;
    size_t at = sizeof MAGIC;
    h.version = get<uint32_t>(in, at);
    int c[4];
    for (int& v : c) v = get<uint8_t>(in, at);
    h.material = {c[0], c[1], c[2], c[3]};
    h.positions = get<uint64_t>(in, at);
    h.wins = get<uint64_t>(in, at);
    h.losses = get<uint64_t>(in, at);
    h.draws = get<uint64_t>(in, at);
    h.block_values = get<uint32_t>(in, at);
    h.block_count = get<uint32_t>(in, at);
    h.checksum = get<uint64_t>(in, at);
    return true;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is simply repeated.
bool write_all(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool read_at(int fd, uint8_t* p, size_t n, uint64_t at) {
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, n, static_cast<off_t>(at));
        if (r < 0 && errno == EINTR) continue;
        // Zero means the file ended before n bytes were read, which counts as a failure just like
        // an error.
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
        at += static_cast<uint64_t>(r);
    }
    return true;
}

// Adds to the totals in h, which must start at zero, and needs h.positions set. It stops at 2 *
// positions, so the padding that fills the last block is not counted.
void count_values(SliceHeader& h, const std::vector<uint8_t>& packed) {
    for (uint64_t e = 0; e < 2 * h.positions; ++e) {
        switch (packed_value(packed.data(), e)) {
            case Value::win:
                ++h.wins;
                break;
            case Value::loss:
                ++h.losses;
                break;
            default:
                ++h.draws;
                break;
        }
    }
}

// The blocks compressed one after the other, and where each starts.
void compress_blocks(const std::vector<uint8_t>& packed, uint32_t blocks,
                     std::vector<uint8_t>& data, std::vector<uint64_t>& offsets) {
    std::vector<uint8_t> frame(ZSTD_compressBound(BLOCK_BYTES));
    ZSTD_CCtx* context = ZSTD_createCCtx();
    // One offset more than there are blocks, so that block b spans offsets[b] to offsets[b + 1],
    // the last one included. Frames of 900 and 700 bytes give 0, 900, 1600.
    offsets.assign(1, 0);
    for (uint32_t b = 0; b < blocks; ++b) {
        // Every block is compressed at its full BLOCK_BYTES, the last one too, so packed must hold
        // blocks * BLOCK_BYTES bytes. Separate frames let one block be unpacked without its
        // neighbours.
        const size_t n = ZSTD_compressCCtx(context, frame.data(), frame.size(),
                                           packed.data() + static_cast<size_t>(b) * BLOCK_BYTES,
                                           BLOCK_BYTES, COMPRESSION_LEVEL);
        data.insert(data.end(), frame.begin(), frame.begin() + static_cast<ptrdiff_t>(n));
        offsets.push_back(data.size());
    }
    ZSTD_freeCCtx(context);
}

}  // namespace

std::string slice_path(const std::string& dir, const Material& m) {
    return dir + "/" + slice_name(m) + ".egdb";
}

bool write_slice(const std::string& path, const Material& m, uint64_t positions,
                 const std::vector<uint8_t>& packed, std::string& error) {
    SliceHeader h;
    h.material = m;
    h.positions = positions;
    // Rounded up to whole blocks: 100000 values give (100000 + 65535) / 65536 = 2.
    h.block_count = static_cast<uint32_t>((2 * positions + BLOCK_VALUES - 1) / BLOCK_VALUES);
    count_values(h, packed);
    std::vector<uint8_t> data;
    std::vector<uint64_t> offsets;
    compress_blocks(packed, h.block_count, data, offsets);
    std::vector<uint8_t> index(offsets.size() * sizeof(uint64_t));
    std::memcpy(index.data(), offsets.data(), index.size());
    uint8_t head[HEADER_BYTES];
    // Encoded twice: first with the checksum still 0, which is the form that gets summed, then
    // again with the result filled in.
    encode_header(h, head);
    Checksum sum;
    sum.add(head, HEADER_BYTES);
    sum.add(index.data(), index.size());
    sum.add(data.data(), data.size());
    h.checksum = sum.h;
    encode_header(h, head);

    // The process id keeps two processes writing the same slice off each other's temporary file.
    // It lies beside the target because rename only works within one file system.
    const std::string temporary = path + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = write_all(fd, head, HEADER_BYTES) && write_all(fd, index.data(), index.size()) &&
              write_all(fd, data.data(), data.size());
    const int saved = errno;
    // fsync and close stand before `&& ok` so that both run even after a failed write. The data is
    // flushed before the rename, so the final name is not given to a file whose contents failed to
    // reach the disk.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = "cannot write " + path + ": " + std::strerror(saved ? saved : errno);
        std::remove(temporary.c_str());
    }
    return ok;
}

SliceFile::~SliceFile() {
    if (fd_ >= 0) ::close(fd_);
}

// On failure the descriptor stays in fd_ and the destructor closes it. The format is checked
// before block_count is used to size the index.
bool SliceFile::open(const std::string& path, std::string& error) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error = "missing";
        return false;
    }
    uint8_t head[HEADER_BYTES];
    if (!read_at(fd_, head, HEADER_BYTES, 0) || !decode_header(head, header_)) {
        error = "damaged: not a slice file";
        return false;
    }
    if (header_.version != FORMAT_VERSION || header_.block_values != BLOCK_VALUES) {
        error = "of another format (version " + std::to_string(header_.version) + ")";
        return false;
    }
    offsets_.resize(static_cast<size_t>(header_.block_count) + 1);
    const size_t index_bytes = offsets_.size() * sizeof(uint64_t);
    if (!read_at(fd_, reinterpret_cast<uint8_t*>(offsets_.data()), index_bytes, HEADER_BYTES)) {
        error = "damaged: cut short";
        return false;
    }
    // Offsets in the index count from here, not from the start of the file. With 2 blocks the
    // index has 3 entries, 24 bytes, and the data starts at 64 + 24 = 88.
    data_start_ = HEADER_BYTES + index_bytes;
    // The checksum over the whole file, read in chunks.
    Checksum sum;
    // The stored sum was taken with this field zero, so it is cleared in the buffer, and the
    // header is summed from there instead of being read again.
    std::memset(head + CHECKSUM_AT, 0, sizeof(uint64_t));
    sum.add(head, HEADER_BYTES);
    std::vector<uint8_t> chunk(1 << 20);
    uint64_t at = HEADER_BYTES;
    for (;;) {
        const ssize_t r = ::pread(fd_, chunk.data(), chunk.size(), static_cast<off_t>(at));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        sum.add(chunk.data(), static_cast<size_t>(r));
        at += static_cast<uint64_t>(r);
    }
    // `at` is now the number of bytes read, and must equal the end of the last frame, so a file
    // that is too long or too short is refused as well. A read error also ends the loop above and
    // shows up here.
    if (sum.h != header_.checksum || at != data_start_ + offsets_.back()) {
        error = "damaged: checksum";
        return false;
    }
    return true;
}

// Needs a successful open and b below block_count. pread leaves no file position behind, so calls
// don't depend on each other's order.
bool SliceFile::read_block(uint32_t b, uint8_t* out) const {
    const uint64_t begin = offsets_[b];
    const size_t n = static_cast<size_t>(offsets_[b + 1] - begin);
    std::vector<uint8_t> frame(n);
    if (!read_at(fd_, frame.data(), n, data_start_ + begin)) return false;
    const size_t got = ZSTD_decompress(out, BLOCK_BYTES, frame.data(), n);
    // A zstd error code is not equal to BLOCK_BYTES either, so this one test covers a broken frame
    // and one of the wrong length.
    return got == BLOCK_BYTES;
}

bool slice_complete(const std::string& path, const Material& m, std::string& why) {
    SliceFile file;
    if (!file.open(path, why)) return false;
    // The checksum can't tell that a sound file lies under another slice's name; the material in
    // the header can.
    if (!(file.header().material == m)) {
        why = "damaged: holds another material";
        return false;
    }
    return true;
}

}  // namespace egdb
