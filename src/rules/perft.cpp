// Perft: every complete move to a fixed depth, counted at the leaves, on
// the compact position copied from node to node.
#include "rules/perft.h"

#include "rules/compact_position.h"
#include "rules/make_step.h"

namespace rules {

namespace {

// Plies a counted line may use; continuation hops are plies too. The
// search's move lists hold this many, and a deeper line is reported.
constexpr int PERFT_MAX_PLY = MOVE_LIST_PLIES - 2;

// Bulk counts the last ply from its masks; Listed keys the last ply's
// moves in list order and counts them (as a search lists a node's moves);
// Fold makes every move of every ply and folds it into the step order.
enum Mode { Bulk, Listed, Fold };

struct PerftRun {
    CompactBoard board;
    bool overflow = false;
    uint64_t order = 0;
};

// The stop of a line that would run past the move lists.
uint64_t too_deep(PerftRun& r) {
    r.overflow = true;
    return 0;
}

template <int16_t Side, int M>
uint64_t count_node(PerftRun& r, const CompactPosition& p, int depth, int ply);
template <int16_t Side, int M>
inline uint64_t node_moves(PerftRun& r, const CompactPosition& p, int depth, int ply);
template <int16_t Side>
inline uint64_t last_ply(PerftRun& r, const CompactPosition& p, int ply);

template <int M>
void fold_step(PerftRun& r, int from, int to, int i) {
    if (M != Fold) return;
    const Square cell = r.board.bit_cell[from];
    r.order = perft_fold_step(r.order, cell, r.board.bit_cell[to] - cell, i);
}

// The complete moves that start with the plain step of piece i from bit
// `from` in direction j, `depth` moves from the end of the line.
template <int16_t Side, int M>
[[gnu::always_inline]] inline uint64_t after_step(PerftRun& r, const CompactPosition& p, int from,
                                                  int j, int i, int depth, int ply) {
    int to;
    bool crowned;
    const CompactPosition c = compact_make<Side, false>(p, r.board, from, j, to, crowned);
    fold_step<M>(r, from, to, i);
    if (depth == 1) return 1;
    if (M == Bulk && depth == 2) return last_ply<other_side(Side)>(r, c, ply + 1);
    int16_t* index_of = r.board.index_of;
    index_of[to] = static_cast<int16_t>(i);
    // A node on the last ply is counted in line, without a call.
    const uint64_t total = depth == 2 ? node_moves<other_side(Side), M>(r, c, 1, ply + 1)
                                      : count_node<other_side(Side), M>(r, c, depth - 1, ply + 1);
    index_of[from] = static_cast<int16_t>(i);
    return total;
}

// The same for a jump: the same piece jumps on while it can and was not
// crowned, each hop a ply of its own.
template <int16_t Side, int M>
uint64_t after_jump(PerftRun& r, const CompactPosition& p, int from, int j, int i, int depth,
                    int ply) {
    int to;
    bool crowned;
    const CompactPosition c = compact_make<Side, true>(p, r.board, from, j, to, crowned);
    fold_step<M>(r, from, to, i);
    const unsigned next = crowned ? 0 : compact_jumps_from<Side>(c, r.board, to);
    const bool more = next != 0;
    if (!more && depth == 1) return 1;
    if (more && ply + 1 >= PERFT_MAX_PLY) return too_deep(r);
    int16_t* index_of = r.board.index_of;
    const int over = (from + to) / 2;
    const int16_t captured = index_of[over];
    index_of[to] = static_cast<int16_t>(i);
    uint64_t total = 0;
    if (more) {
        for (unsigned d = next; d != 0; d &= d - 1)
            total += after_jump<Side, M>(r, c, to, std::countr_zero(d), i, depth, ply + 1);
    } else {
        total = count_node<other_side(Side), M>(r, c, depth - 1, ply + 1);
    }
    index_of[from] = static_cast<int16_t>(i);
    index_of[over] = captured;
    return total;
}

// The complete moves of a jump on the last ply, in any order, with no
// index kept.
template <int16_t Side>
uint64_t jump_paths(PerftRun& r, const CompactPosition& p, int from, int j, int ply) {
    int to;
    bool crowned;
    const CompactPosition c = compact_make<Side, true>(p, r.board, from, j, to, crowned);
    const unsigned next = crowned ? 0 : compact_jumps_from<Side>(c, r.board, to);
    if (next == 0) return 1;
    if (ply + 1 >= PERFT_MAX_PLY) return too_deep(r);
    uint64_t total = 0;
    for (unsigned d = next; d != 0; d &= d - 1)
        total += jump_paths<Side>(r, c, to, std::countr_zero(d), ply + 1);
    return total;
}

// The jumps of `from` (one diagonal of one sense, direction j of Side's
// table, landing `landing` bits on) on the last ply: one path each, and the
// hops of those that go on (`goes_on`, seen from their landing cells).
template <int16_t Side, bool Ahead>
[[gnu::always_inline]] inline uint64_t jumps_counted(PerftRun& r, const CompactPosition& p,
                                                     CellBits from, CellBits goes_on, int landing,
                                                     int j, int ply) {
    const CellBits again = from & looking<Side, Ahead>(goes_on, landing);
    uint64_t total = static_cast<uint64_t>(count_bits(from));
    if (again == 0) return total;
    total -= static_cast<uint64_t>(count_bits(again));
    for (CellBits m = again; m != 0; m &= m - 1)
        total += jump_paths<Side>(r, p, std::countr_zero(m), j, ply);
    return total;
}

// The jumps of a node on the last ply, counted from its masks (the open
// jumps ahead and behind as jumps_open gives them). A jump ends where its
// piece cannot jump on, and whether it can is read off this node for every
// landing cell at once: the cells the jump empties (its start and the piece
// it takes) can neither be jumped nor landed on by the next hop. Only the
// jumps that go on are followed hop by hop.
template <int16_t Side>
[[gnu::always_inline]] inline uint64_t last_ply_jumps(PerftRun& r, const CompactPosition& p,
                                                      const SideWords& w, DiagonalPair ahead,
                                                      DiagonalPair behind, int ply) {
    const int n = w.near;
    const CellBits man_goes_on = (ahead.near | ahead.far) & ~r.board.crown;
    const CellBits king_goes_on = ahead.near | ahead.far | behind.near | behind.far;
    const CellBits men = w.own & ~w.own_kings;
    const CellBits kings = w.own_kings;
    // Black's table: ahead far, ahead near, behind near, behind far; White's:
    // ahead near, ahead far, behind far, behind near.
    const bool black = Side == BLACK;
    const int near_ahead = black ? 1 : 0, far_ahead = black ? 0 : 1;
    uint64_t total = 0;
    total += jumps_counted<Side, true>(r, p, men & ahead.near, man_goes_on, 2 * n, near_ahead, ply);
    total +=
        jumps_counted<Side, true>(r, p, men & ahead.far, man_goes_on, 2 * n + 2, far_ahead, ply);
    total +=
        jumps_counted<Side, true>(r, p, kings & ahead.near, king_goes_on, 2 * n, near_ahead, ply);
    total +=
        jumps_counted<Side, true>(r, p, kings & ahead.far, king_goes_on, 2 * n + 2, far_ahead, ply);
    if ((kings & (behind.near | behind.far)) == 0) return total;
    total += jumps_counted<Side, false>(r, p, kings & behind.near, king_goes_on, 2 * n,
                                        black ? 2 : 3, ply);
    total += jumps_counted<Side, false>(r, p, kings & behind.far, king_goes_on, 2 * n + 2,
                                        black ? 3 : 2, ply);
    return total;
}

// The complete moves of a node on the last ply, counted from its masks.
template <int16_t Side>
inline uint64_t last_ply(PerftRun& r, const CompactPosition& p, int ply) {
    const SideWords w = side_words_of<Side>(p, r.board);
    const DiagonalPair ahead = jumps_open<Side, true>(w.enemy, w.empty, w.near);
    const DiagonalPair behind = jumps_open<Side, false>(w.enemy, w.empty, w.near);
    if ((w.own & (ahead.near | ahead.far)) != 0 ||
        (w.own_kings & (behind.near | behind.far)) != 0) {
        if (ply >= PERFT_MAX_PLY) return too_deep(r);
        return last_ply_jumps<Side>(r, p, w, ahead, behind, ply);
    }
    CellBits source[4];
    step_sources<Side>(w, source);
    uint64_t total = static_cast<uint64_t>(count_bits(source[0]) + count_bits(source[1]));
    if ((source[2] | source[3]) != 0)
        total += static_cast<uint64_t>(count_bits(source[2]) + count_bits(source[3]));
    return total;
}

template <int16_t Side>
int entries_of(const PerftRun& r) {
    return r.board.entries[Side == BLACK ? 0 : 1];
}

// Side to move at p, `depth` complete moves from the end of the line. A
// node with captures lists only them; with one move left, a node of plain
// moves counts them as they stand, without the depth check.
template <int16_t Side, int M>
[[gnu::always_inline]] inline uint64_t node_moves(PerftRun& r, const CompactPosition& p, int depth,
                                                  int ply) {
    if (M == Bulk && depth == 1) return last_ply<Side>(r, p, ply);
    const SideWords w = side_words_of<Side>(p, r.board);
    CellBits source[4];
    if (capture_sources<Side>(w, source) != 0) {
        if (ply >= PERFT_MAX_PLY) return too_deep(r);
        return sum_in_list_order(source, r.board.index_of, entries_of<Side>(r),
                                 [&r, &p, depth, ply](int i, int j, int from) {
                                     return after_jump<Side, M>(r, p, from, j, i, depth, ply);
                                 });
    }
    step_sources<Side>(w, source);
    if (M == Listed && depth == 1)
        return count_in_list_order(source, r.board.index_of, entries_of<Side>(r));
    if (depth > 1 && ply >= PERFT_MAX_PLY) return too_deep(r);
    return sum_in_list_order(source, r.board.index_of, entries_of<Side>(r),
                             [&r, &p, depth, ply](int i, int j, int from) {
                                 return after_step<Side, M>(r, p, from, j, i, depth, ply);
                             });
}

template <int16_t Side, int M>
uint64_t count_node(PerftRun& r, const CompactPosition& p, int depth, int ply) {
    return node_moves<Side, M>(r, p, depth, ply);
}

template <int M>
uint64_t count_from_board(int depth, bool* overflow, uint64_t* order) {
    reset_move_lists();
    build_piece_lists();
    count_material();
    static PerftRun r;
    r.overflow = false;
    r.order = 0;
    const CompactPosition p = compact_from_board(r.board);
    uint64_t total = 1;
    if (depth >= 1) {
        total = board.side_to_move == WHITE ? count_node<WHITE, M>(r, p, depth, 1)
                                            : count_node<BLACK, M>(r, p, depth, 1);
    }
    if (overflow) *overflow = r.overflow;
    if (order) *order = r.order;
    return total;
}

// The root's moves one by one, each with its count.
template <int16_t Side>
uint64_t divide_root(PerftRun& r, const CompactPosition& p, int depth, PerftDivide& out) {
    const SideWords w = side_words_of<Side>(p, r.board);
    CellBits source[4];
    const bool jumps = capture_sources<Side>(w, source) != 0;
    if (!jumps) step_sources<Side>(w, source);
    out.move_count = 0;
    return sum_in_list_order(
        source, r.board.index_of, entries_of<Side>(r), [&](int i, int j, int from) {
            const int d = bit_step<Side>(j, r.board.near);
            const int k = ++out.move_count;
            out.from[k] = r.board.bit_cell[from];
            out.to[k] = r.board.bit_cell[from + (jumps ? 2 * d : d)];
            out.paths[k] = jumps ? after_jump<Side, Bulk>(r, p, from, j, i, depth, 1)
                                 : after_step<Side, Bulk>(r, p, from, j, i, depth, 1);
            return out.paths[k];
        });
}

}  // namespace

uint64_t perft(int depth, bool* overflow, PerftLeaves leaves) {
    return leaves == PerftLeaves::listed ? count_from_board<Listed>(depth, overflow, nullptr)
                                         : count_from_board<Bulk>(depth, overflow, nullptr);
}

uint64_t perft_step_order(int depth) {
    uint64_t order = 0;
    count_from_board<Fold>(depth, nullptr, &order);
    return order;
}

uint64_t perft_divide(int depth, PerftDivide& out, bool* overflow) {
    reset_move_lists();
    build_piece_lists();
    count_material();
    static PerftRun r;
    r.overflow = false;
    const CompactPosition p = compact_from_board(r.board);
    const int d = depth < 1 ? 1 : depth;
    const uint64_t total = board.side_to_move == WHITE ? divide_root<WHITE>(r, p, d, out)
                                                       : divide_root<BLACK>(r, p, d, out);
    if (overflow) *overflow = r.overflow;
    return total;
}

}  // namespace rules
