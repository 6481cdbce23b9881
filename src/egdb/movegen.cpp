// The database's move generator: tables of the neighbouring squares and
// jump landings, walked bit by bit.
#include "egdb/movegen.h"

#include <bit>

namespace egdb {

namespace {

// Generates moves forwards and backwards on bit masks, using step and jump tables filled from
// column and row arithmetic. Going forwards, has_capture decides between plain_moves and
// piece_jumps, because a side that can capture must do so. Going backwards, generate_predecessors
// undoes plain moves only and drops positions where the mover had a capture, so that both
// directions agree on which plain moves exist.
struct Coordinates {
    int x;  // column 1..8
    int y;  // row 1..8, row 8 at Black's side
};

// Square s (0-based) counts right to left along each row from the bottom.
constexpr Coordinates coordinates(int s) {
    const int r = s / 4;
    const int j = s % 4;
    // Rows alternate between odd and even columns: square 0 is column 7 of row 8, and square 4 is
    // column 8 of row 7.
    return {r % 2 == 0 ? 7 - 2 * j : 8 - 2 * j, 8 - r};
}

constexpr int square_at(int x, int y) {
    // Squares in play have an odd sum of column and row; the others and those off the board give
    // -1. Column 6 of row 7 passes and gives 1 * 4 + (8 - 6) / 2 = 5.
    if (x < 1 || x > 8 || y < 1 || y > 8 || (x + y) % 2 == 0) return -1;
    const int r = 8 - y;
    return r * 4 + (r % 2 == 0 ? (7 - x) / 2 : (8 - x) / 2);
}

// The order matters: directions 0 and 1 go towards row 1 and 2 and 3 towards row 8, so a man's two
// directions are neighbours. From square 0 the first two steps reach squares 5 and 4.
constexpr int DX[4] = {-1, 1, -1, 1};
constexpr int DY[4] = {-1, -1, 1, 1};  // up the board is towards row 1

constexpr Geometry make_geometry() {
    Geometry g{};
    for (int s = 0; s < SQUARES; ++s) {
        const Coordinates c = coordinates(s);
        for (int d = 0; d < 4; ++d) {
            g.step[s][d] = static_cast<int8_t>(square_at(c.x + DX[d], c.y + DY[d]));
            g.jump[s][d] = static_cast<int8_t>(square_at(c.x + 2 * DX[d], c.y + 2 * DY[d]));
        }
    }
    return g;
}

// A man's directions are its side's forward pair; a king's all four.
constexpr int FIRST_DIRECTION[2] = {0, 2};

struct JumpWalk {
    Position rest;  // the board without the jumping piece
    int side;
    bool king;
    Successors* out;
};

void emit(Successors& out, const Position& p) {
    if (out.count < MAX_SUCCESSORS) out.after[out.count++] = p;
}

void remove_piece(Position& p, int side, int square) {
    p.men[side] &= ~bit(square);
    p.kings[side] &= ~bit(square);
}

// Continues a jump from `square`; emits the position where it ends.
void continue_jumps(JumpWalk& w, int square, bool jumped) {
    const int enemy = other(w.side);
    const int first = w.king ? 0 : FIRST_DIRECTION[w.side];
    const int last = w.king ? 4 : first + 2;
    bool found = false;
    for (int d = first; d < last; ++d) {
        const int land = geometry.jump[square][d];
        if (land < 0) continue;
        // If the landing square is on the board, so is the square between, and this needs no check
        // of its own.
        const int over = geometry.step[square][d];
        if (!(w.rest.pieces(enemy) & bit(over)) || (w.rest.occupied() & bit(land))) continue;
        found = true;
        // The captured piece comes off at once, so the same move cannot jump it twice; the saved
        // board is put back before the next direction is tried.
        const Position before = w.rest;
        remove_piece(w.rest, enemy, over);
        // A man that reaches its crown row stops there as a king, even if another jump would be
        // open to it.
        if (!w.king && (CROWN_ROW[w.side] & bit(land))) {
            Position after = w.rest;
            after.kings[w.side] |= bit(land);
            emit(*w.out, after);
        } else {
            continue_jumps(w, land, true);
        }
        w.rest = before;
    }
    // A jump must be carried on while it can be, so only its last square gives a position. With
    // jumped false the piece had no capture at all and nothing is emitted.
    if (!found && jumped) {
        Position after = w.rest;
        (w.king ? after.kings : after.men)[w.side] |= bit(square);
        emit(*w.out, after);
    }
}

void piece_jumps(const Position& p, int side, int square, bool king, Successors& out) {
    JumpWalk w{p, side, king, &out};
    // With the piece lifted off, its starting square counts as empty, so a king can jump round and
    // land there again.
    remove_piece(w.rest, side, square);
    continue_jumps(w, square, false);
}

void plain_moves(const Position& p, int side, Successors& out) {
    const uint32_t empty = ~p.occupied();
    for (uint32_t men = p.men[side]; men; men &= men - 1) {
        const int s = std::countr_zero(men);
        for (int d = FIRST_DIRECTION[side]; d < FIRST_DIRECTION[side] + 2; ++d) {
            const int to = geometry.step[s][d];
            if (to < 0 || !(empty & bit(to))) continue;
            Position after = p;
            after.men[side] &= ~bit(s);
            (CROWN_ROW[side] & bit(to) ? after.kings : after.men)[side] |= bit(to);
            emit(out, after);
        }
    }
    for (uint32_t kings = p.kings[side]; kings; kings &= kings - 1) {
        const int s = std::countr_zero(kings);
        for (int d = 0; d < 4; ++d) {
            const int to = geometry.step[s][d];
            if (to < 0 || !(empty & bit(to))) continue;
            Position after = p;
            // The first bit is set and the second clear, so one exclusive or moves the king.
            after.kings[side] ^= bit(s) | bit(to);
            emit(out, after);
        }
    }
}

bool piece_can_jump(const Position& p, int side, int square, bool king) {
    const uint32_t enemies = p.pieces(other(side));
    const uint32_t occupied = p.occupied();
    const int first = king ? 0 : FIRST_DIRECTION[side];
    const int last = king ? 4 : first + 2;
    for (int d = first; d < last; ++d) {
        const int land = geometry.jump[square][d];
        if (land >= 0 && (enemies & bit(geometry.step[square][d])) && !(occupied & bit(land)))
            return true;
    }
    return false;
}

}  // namespace

const Geometry geometry = make_geometry();

bool has_capture(const Position& p, int side) {
    for (uint32_t men = p.men[side]; men; men &= men - 1) {
        if (piece_can_jump(p, side, std::countr_zero(men), false)) return true;
    }
    for (uint32_t kings = p.kings[side]; kings; kings &= kings - 1) {
        if (piece_can_jump(p, side, std::countr_zero(kings), true)) return true;
    }
    return false;
}

void generate_successors(const Position& p, int side, Successors& out) {
    out.count = 0;
    out.captures = has_capture(p, side);
    if (!out.captures) {
        plain_moves(p, side, out);
        return;
    }
    for (uint32_t men = p.men[side]; men; men &= men - 1) {
        piece_jumps(p, side, std::countr_zero(men), false, out);
    }
    for (uint32_t kings = p.kings[side]; kings; kings &= kings - 1) {
        piece_jumps(p, side, std::countr_zero(kings), true, out);
    }
}

// Finds the positions from which the side not to move in q could have reached it by a plain move.
// There is no check on the room in out: a piece can add up to four entries, which is what
// spread_pass allows for.
int generate_predecessors(const Position& q, int to_move, Position* out) {
    const int mover = other(to_move);
    const uint32_t empty = ~q.occupied();
    int n = 0;
    // A man came from behind: the directions of the other side's men.
    const int back = FIRST_DIRECTION[to_move];
    // With White to move, a black man on square 5 is taken back to squares 1 and 0, if empty.
    for (uint32_t men = q.men[mover]; men; men &= men - 1) {
        const int s = std::countr_zero(men);
        for (int d = back; d < back + 2; ++d) {
            const int from = geometry.step[s][d];
            if (from < 0 || !(empty & bit(from))) continue;
            Position before = q;
            before.men[mover] ^= bit(s) | bit(from);
            // A mover with a capture could not have made this step. Keeping the position would
            // make spread_pass count off a move that first_pass never counted in open.
            if (!has_capture(before, mover)) out[n++] = before;
        }
    }
    // A king is moved back only as a king. Crowning changes the material, so first_pass has
    // already settled such moves by looking them up in another slice.
    for (uint32_t kings = q.kings[mover]; kings; kings &= kings - 1) {
        const int s = std::countr_zero(kings);
        for (int d = 0; d < 4; ++d) {
            const int from = geometry.step[s][d];
            if (from < 0 || !(empty & bit(from))) continue;
            Position before = q;
            before.kings[mover] ^= bit(s) | bit(from);
            if (!has_capture(before, mover)) out[n++] = before;
        }
    }
    return n;
}

// Counts move sequences, not distinct positions: two routes to the same position count twice, and
// a line that ends before the full depth adds nothing.
uint64_t perft(const Position& p, int side, int depth) {
    if (depth <= 0) return 1;
    Successors next;
    generate_successors(p, side, next);
    // The list's length is already the answer at the last level, which saves one call per move.
    if (depth == 1) return static_cast<uint64_t>(next.count);
    uint64_t total = 0;
    for (int k = 0; k < next.count; ++k) total += perft(next.after[k], other(side), depth - 1);
    return total;
}

}  // namespace egdb
