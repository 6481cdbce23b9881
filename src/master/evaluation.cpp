// The hand-tuned evaluation terms.
#include "master/evaluation.h"

#include <array>
#include <bit>
#include <cstdlib>

namespace master {

namespace {

// Bit b becomes 31 - b: White's pieces seen from White's side, as Black's.
constexpr Bits flipped(Bits x) {
    x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
    x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
    x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
    x = ((x >> 8) & 0x00FF00FFu) | ((x & 0x00FF00FFu) << 8);
    return (x >> 16) | (x << 16);
}

constexpr Bits CENTRE = bit(13) | bit(14) | bit(17) | bit(18);  // squares 14, 15, 18, 19
constexpr Bits NEAR_CENTRE = bit(9) | bit(10) | bit(21) | bit(22);
constexpr Bits EDGE = 0x18181818u | 0x0000000Fu | 0xF0000000u;
constexpr Bits DOUBLE_CORNERS = bit(0) | bit(4) | bit(27) | bit(31);  // squares 1, 5, 28, 32

// std::abs is not constexpr in every standard library (the web build's).
constexpr int magnitude(int v) {
    return v < 0 ? -v : v;
}

// The squares a Black man on b can still reach on its way to the crown.
constexpr std::array<Bits, SQUARES> make_cones() {
    std::array<Bits, SQUARES> cone{};
    for (int b = 0; b < SQUARES; ++b) {
        for (int t = 0; t < SQUARES; ++t) {
            const int dy = row_of(t) - row_of(b);
            const int dx = column_of(t) - column_of(b);
            if (dy > 0 && magnitude(dx) <= dy) cone[b] |= bit(t);
        }
    }
    return cone;
}

constexpr std::array<Bits, SQUARES> CONE = make_cones();

constexpr int distance(int a, int b) {
    const int dx = magnitude(column_of(a) - column_of(b));
    const int dy = magnitude(row_of(a) - row_of(b));
    return dx > dy ? dx : dy;
}

// One side's pieces as Black's: own, the other side's, and all free squares.
struct View {
    Bits men;
    Bits kings;
    Bits enemy;
    Bits empty;
    int enemy_men;
};

int men_terms(const View& v, const EvalWeights& w, int total) {
    int score = 0;
    const int late = 24 - total;  // 0 at the start, 22 with two pieces left
    for (Bits m = v.men; m != 0; m &= m - 1) {
        const int b = std::countr_zero(m);
        const int rank = row_of(b);
        score +=
            w.advance_mid[rank < 7 ? rank : 6] + w.advance_end[rank < 7 ? rank : 6] * late / 22;
        if ((CONE[b] & v.enemy) == 0) score += w.runaway - 4 * (7 - rank);
    }
    if (v.enemy_men != 0) {
        const int held = static_cast<int>(v.men & 0xFu);
        int back = 0;
        for (int i = 0; i < 4; ++i)
            if (held & (1 << i)) back += w.back_rank[i];
        if ((held & 5) == 5) back += w.bridge;
        score += back * (v.enemy_men > 4 ? 4 : v.enemy_men) / 4;
    }
    score += w.centre_man * std::popcount(v.men & CENTRE);
    score += w.near_centre_man * std::popcount(v.men & NEAR_CENTRE);
    return score;
}

int king_terms(const View& v, const EvalWeights& w) {
    int score = 0;
    for (Bits k = v.kings; k != 0; k &= k - 1) {
        const int b = std::countr_zero(k);
        int free = 0;
        for (int d = 0; d < 4; ++d) {
            const int n = GEOMETRY.step[d][b];
            if (n >= 0 && (v.empty & bit(n)) != 0) ++free;
        }
        score += w.king_mobility * free;
        if (free == 0) score -= w.king_trapped;
    }
    score += w.king_centre * std::popcount(v.kings & (CENTRE | NEAR_CENTRE));
    score -= w.king_edge * std::popcount(v.kings & EDGE);
    return score;
}

int side_terms(const View& v, const EvalWeights& w, int total) {
    return men_terms(v, w, total) + king_terms(v, w);
}

// The stronger side closes in on the weaker one's pieces, and the weaker
// side's kings hold out in the double corners.
int endgame_terms(const Position& p, const EvalWeights& w, int lead) {
    const int strong = lead > 0 ? BLACK : WHITE;
    const Bits weak_pieces = p.pieces[other(strong)];
    int closeness = 0;
    for (Bits s = p.kings_of(strong); s != 0; s &= s - 1) {
        const int a = std::countr_zero(s);
        int nearest = 8;
        for (Bits t = weak_pieces; t != 0; t &= t - 1) {
            const int d = distance(a, std::countr_zero(t));
            nearest = d < nearest ? d : nearest;
        }
        closeness += 7 - nearest;
    }
    // The weaker side's kings hemmed in: few free squares, on the edge.
    const Bits empty = p.empty();
    int room = 0;
    for (Bits k = p.kings_of(other(strong)); k != 0; k &= k - 1) {
        const int b = std::countr_zero(k);
        for (int d = 0; d < 4; ++d) {
            const int n = GEOMETRY.step[d][b];
            if (n >= 0 && (empty & bit(n)) != 0) ++room;
        }
    }
    const int held = std::popcount(p.kings_of(other(strong)) & DOUBLE_CORNERS);
    const int score = w.chase * closeness - w.double_corner * held - w.hemmed * room;
    return strong == BLACK ? score : -score;
}

// The plain moves `side` would have, counted from its pieces' free
// neighbours.
int plain_moves(const Position& p, int side) {
    const Bits empty = p.empty();
    const Bits own = p.pieces[side];
    const Bits kings = own & p.kings;
    const int forward = side == BLACK ? UP_LEFT : DOWN_LEFT;
    int n = 0;
    for (int d = 0; d < 4; ++d) {
        const Bits movers = (d == forward || d == forward + 1) ? own : kings;
        if (movers != 0) n += std::popcount(shifted(movers, d) & empty);
    }
    return n;
}

}  // namespace

int evaluate(const Position& p, const EvalWeights& w) {
    const Bits empty = p.empty();
    const int bm = std::popcount(p.men(BLACK));
    const int bk = std::popcount(p.kings_of(BLACK));
    const int wm = std::popcount(p.men(WHITE));
    const int wk = std::popcount(p.kings_of(WHITE));
    const int total = bm + bk + wm + wk;
    const int material = (bm - wm) * w.man + (bk - wk) * w.king;
    int score = material + (bm + bk - wm - wk) * (24 - total) * w.trade;
    const View black{p.men(BLACK), p.kings_of(BLACK), p.pieces[WHITE], empty, wm};
    const View white{flipped(p.men(WHITE)), flipped(p.kings_of(WHITE)), flipped(p.pieces[BLACK]),
                     flipped(empty), bm};
    score += side_terms(black, w, total) - side_terms(white, w, total);
    const int lead = bm + bk - wm - wk;
    // A lead counts for more the fewer pieces are left: the stronger side trades down.
    if (lead != 0) score += lead * w.lead_ratio / total;
    if (lead != 0 && (bm + bk <= 4 || wm + wk <= 4)) score += endgame_terms(p, w, lead);
    score += w.mobility * (plain_moves(p, BLACK) - plain_moves(p, WHITE));
    const int mover = p.side == BLACK ? score : -score;
    return mover + w.tempo;
}

}  // namespace master
