// Move generation, making a move and finding a jump's path again.
#include "master/movegen.h"

#include <bit>

namespace master {

namespace {

constexpr Bits crown_of(int side) {
    return side == BLACK ? BLACK_CROWN : WHITE_CROWN;
}

// The directions a man of `side` moves in.
constexpr int first_forward(int side) {
    return side == BLACK ? UP_LEFT : DOWN_LEFT;
}

// Squares whose jump landing square in direction d is in `land`.
constexpr Bits jump_back(Bits land, int d) {
    // A diagonal jump crosses two rows, 8 bits, and one place within the row, so it spans 9 or 7
    // bits; shifting the other way leads from landing to start. Landing bit 9 for UP_LEFT gives
    // bit 0. The mask drops starts whose jump would run off the board's edge.
    switch (d) {
        case UP_LEFT:
            return (land >> 9) & GEOMETRY.jump_mask[d];
        case UP_RIGHT:
            return (land >> 7) & GEOMETRY.jump_mask[d];
        case DOWN_LEFT:
            return (land << 7) & GEOMETRY.jump_mask[d];
        default:
            return (land << 9) & GEOMETRY.jump_mask[d];
    }
}

struct JumpSearch {
    MoveList& out;
    int from;
    bool king;
    Bits crown;
};

// Moves are equal when start, end and captured set agree, so the order of the jumps is lost here;
// move_path finds it again.
void add_unique(MoveList& out, const Move& m) {
    for (int i = 0; i < out.count; ++i)
        if (out.moves[i] == m) return;  // a king's two ways round to the same end
    if (out.count < MAX_MOVES) out.moves[out.count++] = m;
}

// Continues a jump from `at`, with `enemy` the pieces still to take and
// `empty` the free squares.
void extend_jump(const JumpSearch& j, int at, Bits enemy, Bits empty, Bits taken) {
    bool further = false;
    const int first = j.king ? 0 : (j.crown == BLACK_CROWN ? UP_LEFT : DOWN_LEFT);
    const int last = j.king ? 3 : first + 1;
    for (int d = first; d <= last; ++d) {
        const int over = GEOMETRY.step[d][at];
        const int land = GEOMETRY.jump[d][at];
        if (land < 0 || (enemy & bit(over)) == 0 || (empty & bit(land)) == 0) continue;
        further = true;
        const Bits now = taken | bit(over);
        // Crowning ends the move, so it is recorded here even if the new king could jump on.
        if (!j.king && (bit(land) & j.crown) != 0) {
            add_unique(j.out, Move{now, static_cast<uint8_t>(j.from), static_cast<uint8_t>(land)});
            continue;
        }
        // The taken piece leaves enemy, so it can't be jumped twice and the recursion ends; its
        // square and the one just left become free for later landings.
        extend_jump(j, land, enemy & ~bit(over), (empty | bit(over) | bit(at)) & ~bit(land), now);
    }
    // Only the end of a chain is a move: a jump that can go on must.
    if (!further && taken != 0)
        add_unique(j.out, Move{taken, static_cast<uint8_t>(j.from), static_cast<uint8_t>(at)});
}

}  // namespace

Bits capture_sources(const Position& p, int side) {
    const Bits enemy = p.pieces[other(side)];
    const Bits empty = p.empty();
    const Bits own = p.pieces[side];
    const Bits kings = own & p.kings;
    Bits sources = 0;
    for (int d = 0; d < 4; ++d) {
        const bool forward = (side == BLACK) == (d <= UP_RIGHT);
        const Bits movers = forward ? own : kings;
        if (movers == 0) continue;
        // Enemies stepped back against d mark the squares with an enemy next to them in d; squares
        // with a free landing beyond come from jump_back, and a mover in both sets can capture.
        sources |= movers & shifted(enemy, opposite(d)) & jump_back(empty, d);
    }
    return sources;
}

void generate_captures(const Position& p, MoveList& out) {
    out.count = 0;
    const int s = p.side;
    const Bits enemy = p.pieces[other(s)];
    for (Bits m = capture_sources(p, s); m != 0; m &= m - 1) {
        const int from = std::countr_zero(m);
        const JumpSearch j{out, from, ((p.kings >> from) & 1) != 0, crown_of(s)};
        // The start square counts as empty because the piece has left it, so a king may land there
        // again.
        extend_jump(j, from, enemy, p.empty() | bit(from), 0);
    }
}

void generate_moves(const Position& p, MoveList& out) {
    generate_captures(p, out);
    if (out.count != 0) return;
    const int s = p.side;
    const Bits empty = p.empty();
    const Bits own = p.pieces[s];
    const Bits kings = own & p.kings;
    const int forward = first_forward(s);
    for (int d = 0; d < 4; ++d) {
        const Bits movers = (d == forward || d == forward + 1) ? own : kings;
        for (Bits t = shifted(movers, d) & empty; t != 0; t &= t - 1) {
            const int to = std::countr_zero(t);
            const int from = GEOMETRY.step[opposite(d)][to];
            out.moves[out.count++] = Move{0, static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
        }
    }
}

Position make_move(const Position& p, const Move& m) {
    Position c = p;
    const int s = p.side;
    const Bits f = bit(m.from);
    const Bits t = bit(m.to);
    // Clearing before setting keeps the piece when a king ends where it began.
    c.pieces[s] = (c.pieces[s] & ~f) | t;
    if (p.kings & f) {
        c.kings = (c.kings & ~f) | t;
    } else if (t & crown_of(s)) {
        c.kings |= t;
    }
    c.pieces[other(s)] &= ~m.captured;
    // Taken kings must leave this word too, or kings would hold squares without a piece.
    c.kings &= ~m.captured;
    c.side = other(s);
    return c;
}

uint64_t hash_after(uint64_t key, const Position& p, const Move& m) {
    const int s = p.side;
    const bool king = ((p.kings >> m.from) & 1) != 0;
    const bool crowned = king || (bit(m.to) & crown_of(s)) != 0;
    // XOR removes the old piece and adds the new, matching hash_of on the new position; a crowning
    // man leaves with its man key and arrives with a king key, and a king's round trip to the same
    // square cancels out.
    key ^= piece_key(s, king, m.from) ^ piece_key(s, crowned, m.to) ^ side_key();
    for (Bits c = m.captured; c != 0; c &= c - 1) {
        const int b = std::countr_zero(c);
        key ^= piece_key(other(s), ((p.kings >> b) & 1) != 0, b);
    }
    return key;
}

namespace {

// Depth-first search for a jump path from `at` taking exactly `left`
// and ending on `to`; fills path[n..].
bool find_path(const Position& p, const Move& m, int at, Bits left, Bits empty, bool king,
               int path[16], int n, int& length) {
    path[n] = at;
    if (left == 0) {
        length = n + 1;
        // The pieces may run out on the wrong square; the caller then tries another direction and
        // overwrites the path from there.
        return at == m.to;
    }
    // path has 16 places, so the depth is bounded before the next write.
    if (n >= 14) return false;
    const int first = king ? 0 : first_forward(p.side);
    const int last = king ? 3 : first + 1;
    for (int d = first; d <= last; ++d) {
        const int over = GEOMETRY.step[d][at];
        const int land = GEOMETRY.jump[d][at];
        if (land < 0 || (left & bit(over)) == 0 || (empty & bit(land)) == 0) continue;
        const Bits next_empty = (empty | bit(over) | bit(at)) & ~bit(land);
        if (find_path(p, m, land, left & ~bit(over), next_empty, king, path, n + 1, length))
            return true;
    }
    return false;
}

}  // namespace

int move_path(const Position& p, const Move& m, int path[16]) {
    path[0] = m.from;
    path[1] = m.to;
    if (m.captured == 0) return 2;
    int length = 2;
    const bool king = ((p.kings >> m.from) & 1) != 0;
    find_path(p, m, m.from, m.captured, p.empty() | bit(m.from), king, path, 0, length);
    return length;
}

}  // namespace master
