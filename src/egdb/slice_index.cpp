// Ranking and unranking positions within a slice.
#include "egdb/slice_index.h"

#include <algorithm>
#include <bit>

namespace egdb {

namespace {

struct Binomials {
    uint64_t c[SQUARES + 1][SQUARES + 1];
};

constexpr Binomials make_binomials() {
    Binomials b{};
    for (int n = 0; n <= SQUARES; ++n) {
        b.c[n][0] = 1;
        for (int k = 1; k <= n; ++k)
            b.c[n][k] = b.c[n - 1][k - 1] + (k <= n - 1 ? b.c[n - 1][k] : 0);
    }
    return b;
}

constexpr Binomials BINOMIALS = make_binomials();

// Black men stand on bits 0..27, white men on bits 4..31.
constexpr int MEN_RANGE = 28;
constexpr int WHITE_MEN_FIRST = 4;

// Colexicographic rank of the set of `slots` (each piece's place among the
// squares it may use).
uint64_t colex_rank(const int* slots, int k) {
    uint64_t r = 0;
    for (int i = 0; i < k; ++i) r += BINOMIALS.c[slots[i]][i + 1];
    return r;
}

// The k slots, ascending, of colex rank r.
void colex_unrank(uint64_t r, int k, int* slots) {
    int c = SQUARES;
    for (int i = k; i >= 1; --i) {
        while (BINOMIALS.c[c][i] > r) --c;
        slots[i - 1] = c;
        r -= BINOMIALS.c[c][i];
    }
}

// The rank of the pieces on `pieces` among the squares not in `taken`, the
// squares below `first` left out.
uint64_t rank_among(uint32_t pieces, uint32_t taken, int first) {
    int slots[SQUARES];
    int k = 0;
    for (; pieces; pieces &= pieces - 1) {
        const int s = std::countr_zero(pieces);
        const uint32_t below = bit(s) - 1;
        slots[k++] = s - first - std::popcount(taken & below & ~(bit(first) - 1));
    }
    return colex_rank(slots, k);
}

// The squares of k pieces of rank r among the squares from `first` not in `taken`.
uint32_t unrank_among(uint64_t r, int k, uint32_t taken, int first) {
    int free_squares[SQUARES];
    int n = 0;
    for (int s = first; s < SQUARES; ++s) {
        if (!(taken & bit(s))) free_squares[n++] = s;
    }
    int slots[SQUARES];
    colex_unrank(r, k, slots);
    uint32_t pieces = 0;
    for (int i = 0; i < k; ++i) pieces |= bit(free_squares[slots[i]]);
    return pieces;
}

// White men's squares left free by black men on `black_men`.
int white_men_room(uint32_t black_men) {
    return MEN_RANGE - std::popcount(black_men & ~(bit(WHITE_MEN_FIRST) - 1));
}

}  // namespace

uint64_t choose(int n, int k) {
    if (n < 0 || k < 0 || k > n) return 0;
    return BINOMIALS.c[n][k];
}

SliceIndex::SliceIndex(const Material& m) : material_(m) {
    const int men = m.black_men + m.white_men;
    black_king_ways_ = choose(SQUARES - men, m.black_kings);
    white_king_ways_ = choose(SQUARES - men - m.black_kings, m.white_kings);
    const uint64_t black_ways = choose(MEN_RANGE, m.black_men);
    men_offset_.assign(black_ways + 1, 0);
    for (uint64_t i = 0; i < black_ways; ++i) {
        const uint32_t black = unrank_among(i, m.black_men, 0, 0);
        men_offset_[i + 1] = men_offset_[i] + choose(white_men_room(black), m.white_men);
    }
    size_ = men_offset_[black_ways] * black_king_ways_ * white_king_ways_;
}

uint64_t SliceIndex::rank(const Position& p) const {
    const uint32_t black_men = p.men[BLACK];
    const uint64_t men = men_offset_[rank_among(black_men, 0, 0)] +
                         rank_among(p.men[WHITE], black_men, WHITE_MEN_FIRST);
    const uint32_t all_men = black_men | p.men[WHITE];
    const uint64_t black_kings = rank_among(p.kings[BLACK], all_men, 0);
    const uint64_t white_kings = rank_among(p.kings[WHITE], all_men | p.kings[BLACK], 0);
    return (men * black_king_ways_ + black_kings) * white_king_ways_ + white_kings;
}

Position SliceIndex::unrank(uint64_t index) const {
    const uint64_t white_kings = index % white_king_ways_;
    index /= white_king_ways_;
    const uint64_t black_kings = index % black_king_ways_;
    const uint64_t men = index / black_king_ways_;
    const auto at = std::upper_bound(men_offset_.begin(), men_offset_.end(), men) - 1;
    Position p;
    p.men[BLACK] =
        unrank_among(static_cast<uint64_t>(at - men_offset_.begin()), material_.black_men, 0, 0);
    p.men[WHITE] = unrank_among(men - *at, material_.white_men, p.men[BLACK], WHITE_MEN_FIRST);
    const uint32_t all_men = p.men[BLACK] | p.men[WHITE];
    p.kings[BLACK] = unrank_among(black_kings, material_.black_kings, all_men, 0);
    p.kings[WHITE] = unrank_among(white_kings, material_.white_kings, all_men | p.kings[BLACK], 0);
    return p;
}

}  // namespace egdb
