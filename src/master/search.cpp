// The master engine's tree search.
#include "master/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "master/evaluation.h"

namespace master {

void GameHistory::push(uint64_t key) {
    if (count == HISTORY_KEYS) {
        std::memmove(keys, keys + 1, sizeof keys[0] * (HISTORY_KEYS - 1));
        --count;
    }
    keys[count++] = key;
}

namespace {

constexpr int ASPIRATION = 30;
constexpr uint64_t CLOCK_NODES = 1023;  // the clock is read every 1024 nodes

// Plies taken off the search of the i-th move at a depth: more the later
// the move and the deeper the search.
int late_move_reduction(int depth, int i) {
    // Built on the first call and then only read; row and column 0 stay zero. At depth 10 and
    // index 10 the value is 0.5 + 2.30 * 2.40 / 2 = 3.26, cut to 3.
    static const auto table = [] {
        std::array<std::array<int8_t, 64>, MAX_DEPTH + 1> t{};
        for (int d = 1; d <= MAX_DEPTH; ++d)
            for (int k = 1; k < 64; ++k)
                t[d][k] = static_cast<int8_t>(0.5 + std::log(d) * std::log(k + 1) / 2.0);
        return t;
    }();
    return table[std::min(depth, MAX_DEPTH)][std::min(i, 63)];
}

// A mate score counts plies from the root, but an entry may be met at another ply, so it is stored
// counted from the node. A win at ply 10 seen from ply 5 scores 31990 and is stored as 31995;
// from_table at ply 3 makes it 31992, a win at ply 8.
int to_table(int score, int ply) {
    if (score > MATE_BOUND) return score + ply;
    if (score < -MATE_BOUND) return score - ply;
    return score;
}

int from_table(int score, int ply) {
    if (score > MATE_BOUND) return score - ply;
    if (score < -MATE_BOUND) return score + ply;
    return score;
}

// The moves of a node with their ordering scores, taken best first.
struct OrderedMoves {
    MoveList list;
    int32_t score[MAX_MOVES];
    int next = 0;

    // One step of a selection sort, so a cutoff saves sorting the moves that are left. order must
    // have filled score for the whole list first.
    bool pick(Move& m) {
        if (next >= list.count) return false;
        int best = next;
        for (int i = next + 1; i < list.count; ++i)
            if (score[i] > score[best]) best = i;
        std::swap(list.moves[next], list.moves[best]);
        std::swap(score[next], score[best]);
        m = list.moves[next++];
        return true;
    }
};

class Searcher {
   public:
    Searcher(SearchContext& c, TransTable& t) : c_(c), t_(t) {}

    int search(const Position& p, uint64_t key, int alpha, int beta, int depth, int ply, int quiet);
    int root(const Position& p, uint64_t key, int alpha, int beta, int depth, int quiet,
             MoveList& moves);

   private:
    bool time_up();
    bool repeated(uint64_t key, int ply, int quiet) const;
    void order(OrderedMoves& o, const Position& p, MoveCode table_move, int ply) const;
    void reward(const Position& p, const Move& m, int depth, int ply);

    SearchContext& c_;
    TransTable& t_;
};

bool Searcher::time_up() {
    // The test is true when nodes is a multiple of 1024; once set, stopped holds until the next
    // reset, so the whole recursion unwinds.
    if ((c_.nodes & CLOCK_NODES) == 0 && c_.time.hard_passed()) c_.stopped = true;
    return c_.stopped;
}

// Whether the position of `key` at `ply` came up before, within the
// plies since the last irreversible move.
bool Searcher::repeated(uint64_t key, int ply, int quiet) const {
    const int at = c_.history_count + ply;
    const int first = std::max(0, at - quiet);
    // Steps of two keep the same side to move, and a position can't come back after just two
    // plies, so the test begins four back. With at 10 and quiet 6 it looks at 6 and 4. One earlier
    // occurrence is enough.
    for (int i = at - 4; i >= first; i -= 2)
        if (c_.keys[i] == key) return true;
    return false;
}

void Searcher::order(OrderedMoves& o, const Position& p, MoveCode table_move, int ply) const {
    const int side = p.side;
    for (int i = 0; i < o.list.count; ++i) {
        const Move& m = o.list.moves[i];
        const MoveCode code = code_of(m);
        int32_t s = 0;
        // The bands do not overlap: table move at 2^30, captures from 2^24, killers near 2^22, and
        // history kept to 2^20 by reward. Taking a man and a king adds 2 * 1024 + 256.
        if (code == table_move) {
            s = 1 << 30;
        } else if (m.captured != 0) {
            s = (1 << 24) + std::popcount(m.captured) * 1024 +
                std::popcount(m.captured & p.kings) * 256;
        } else if (code == c_.killers[ply][0]) {
            s = 1 << 22;
        } else if (code == c_.killers[ply][1]) {
            s = (1 << 22) - 1;
        } else {
            s = c_.history[side][m.from][m.to];
        }
        o.score[i] = s;
    }
}

void Searcher::reward(const Position& p, const Move& m, int depth, int ply) {
    if (m.captured != 0) return;
    const MoveCode code = code_of(m);
    if (c_.killers[ply][0] != code) {
        c_.killers[ply][1] = c_.killers[ply][0];
        c_.killers[ply][0] = code;
    }
    int32_t& h = c_.history[p.side][m.from][m.to];
    h += depth * depth;
    // Halving the whole table keeps the relative order while history stays below the killer
    // scores.
    if (h > (1 << 20)) {
        for (auto& side : c_.history)
            for (auto& from : side)
                for (int32_t& v : from) v /= 2;
    }
}

int Searcher::search(const Position& p, uint64_t key, int alpha, int beta, int depth, int ply,
                     int quiet) {
    ++c_.nodes;
    // This 0 is no score; callers discard it once stopped is set.
    if (time_up()) return 0;
    if (ply > c_.seldepth) c_.seldepth = ply;
    c_.keys[c_.history_count + ply] = key;
    if (repeated(key, ply, quiet)) return 0;
    // Bounds the recursion, and with it the indexes into keys and killers.
    if (ply >= MAX_PLY) return evaluate(p);

    OrderedMoves o;
    generate_moves(p, o.list);
    // A side without a move has lost, the sooner the worse: at ply 3 this is -31997. It comes
    // before the quiet-ply draw, so a loss on that ply still counts.
    if (o.list.count == 0) return -(MATE - ply);
    if (quiet >= QUIET_PLY_DRAW) return 0;
    const bool captures = o.list.moves[0].captured != 0;
    // At the horizon a quiet position stands, unless the other side
    // threatens to take: then the mover's replies are looked at once
    // (depth 0 gives its children -1, where nothing is extended again).
    bool threat_reply = false;
    if (depth <= 0 && !captures) {
        if (depth < 0 || capture_sources(p, other(p.side)) == 0) return evaluate(p);
        threat_reply = true;
    }
    // A forced reply costs no depth: captures below the horizon, and any
    // position with a single move.
    const bool forced = o.list.count == 1;
    const bool pv = beta - alpha > 1;

    // The last ply and the captures below the horizon are searched without
    // the table: they are many, short-lived and cheap to search again.
    TableHit hit;
    MoveCode table_move = 0;
    if (depth > 1 && t_.probe(key, hit)) {
        table_move = hit.move;
        const int s = from_table(hit.score, ply);
        // A stored bound ends the node only if searched deep enough and if it settles the window:
        // a lower bound at or above beta, an upper bound at or below alpha. In a wider window the
        // entry gives just its move for ordering.
        if (!pv && hit.depth >= depth &&
            (hit.bound == BOUND_EXACT || (hit.bound == BOUND_LOWER && s >= beta) ||
             (hit.bound == BOUND_UPPER && s <= alpha)))
            return s;
    }
    order(o, p, table_move, ply);

    const int alpha0 = alpha;
    int best = -INFINITE_SCORE;
    MoveCode best_code = 0;
    Move m;
    for (int i = 0; o.pick(m); ++i) {
        const Position child = make_move(p, m);
        const uint64_t child_key = hash_after(key, p, m);
        const int child_quiet = irreversible(p, m) ? 0 : quiet + 1;
        // A threat reply gives -1, captures below the horizon keep depth, a forced reply keeps it
        // and other moves spend one. Forced chains at full depth still end through repetition, the
        // quiet-ply draw or MAX_PLY.
        const int child_depth = threat_reply ? -1
                                : depth <= 0 ? depth
                                             : (forced ? depth : depth - 1);
        if (child_depth > 1) t_.prefetch(child_key);
        int score;
        if (i == 0) {
            score = -search(child, child_key, -beta, -alpha, child_depth, ply + 1, child_quiet);
        } else {
            int reduction = 0;
            if (depth >= 3 && i >= 2 && m.captured == 0 && !forced) {
                reduction = late_move_reduction(depth, i);
                if (pv) reduction -= 1;
                // The cap of depth - 2 leaves the child at least depth 1, so a reduction alone
                // can't drop it to the horizon.
                reduction = std::clamp(reduction, 0, depth - 2);
            }
            score = -search(child, child_key, -alpha - 1, -alpha, child_depth - reduction, ply + 1,
                            child_quiet);
            // A reduced search that beats alpha is repeated at full depth before it counts; the
            // open window follows only for a score strictly between the bounds, which a one-point
            // window can't produce.
            if (score > alpha && reduction > 0)
                score = -search(child, child_key, -alpha - 1, -alpha, child_depth, ply + 1,
                                child_quiet);
            if (score > alpha && score < beta)
                score = -search(child, child_key, -beta, -alpha, child_depth, ply + 1, child_quiet);
        }
        // Checked before best, killers or table are touched, since a stopped child returns 0.
        if (c_.stopped) return 0;
        if (score > best) {
            best = score;
            best_code = code_of(m);
            if (score > alpha) {
                alpha = score;
                if (score >= beta) {
                    reward(p, m, depth, ply);
                    break;
                }
            }
        }
    }
    // alpha may have risen by now, so the bound is judged against the alpha the node began with; a
    // best at or below that is just an upper bound.
    const Bound bound = best >= beta ? BOUND_LOWER : best > alpha0 ? BOUND_EXACT : BOUND_UPPER;
    if (depth > 1) t_.store(key, best_code, to_table(best, ply), depth, bound);
    return best;
}

// The root: its moves in the order of the last iteration, the best kept
// in the context as soon as it has a score.
int Searcher::root(const Position& p, uint64_t key, int alpha, int beta, int depth, int quiet,
                   MoveList& moves) {
    ++c_.nodes;
    c_.keys[c_.history_count] = key;
    const int alpha0 = alpha;
    const bool forced = moves.count == 1;
    int best = -INFINITE_SCORE;
    int best_index = 0;
    for (int i = 0; i < moves.count; ++i) {
        const Move& m = moves.moves[i];
        const Position child = make_move(p, m);
        const uint64_t child_key = hash_after(key, p, m);
        const int child_quiet = irreversible(p, m) ? 0 : quiet + 1;
        const int child_depth = forced ? depth : depth - 1;
        int score;
        if (i == 0) {
            score = -search(child, child_key, -beta, -alpha, child_depth, 1, child_quiet);
        } else {
            score = -search(child, child_key, -alpha - 1, -alpha, child_depth, 1, child_quiet);
            if (score > alpha && score < beta && !c_.stopped)
                score = -search(child, child_key, -beta, -alpha, child_depth, 1, child_quiet);
        }
        if (c_.stopped) break;
        if (score > best) {
            best = score;
            best_index = i;
            if (score > alpha) {
                // Only a score above alpha gets here, so when time runs out search can use this
                // move instead of the last iteration's.
                c_.root_best = m;
                c_.root_score = score;
                c_.root_done = true;
                alpha = score;
                if (score >= beta) break;
            }
        }
    }
    // An unfinished pass must not reorder the moves or reach the table.
    if (c_.stopped) return best;
    // The best move leads the next iteration.
    std::rotate(moves.moves, moves.moves + best_index, moves.moves + best_index + 1);
    const Bound bound = best >= beta ? BOUND_LOWER : best > alpha0 ? BOUND_EXACT : BOUND_UPPER;
    t_.store(key, code_of(moves.moves[0]), best, depth, bound);
    return best;
}

// The best line from the table, as far as its moves are legal.
void read_line(const Position& root, uint64_t key, const Move& first, TransTable& table,
               SearchResult& r) {
    Position p = root;
    Move m = first;
    r.line_length = 0;
    for (;;) {
        r.line[r.line_length++] = m;
        key = hash_after(key, p, m);
        p = make_move(p, m);
        if (r.line_length >= MAX_LINE) return;
        TableHit hit;
        if (!table.probe(key, hit) || hit.move == 0) return;
        MoveList list;
        generate_moves(p, list);
        bool found = false;
        for (int i = 0; i < list.count && !found; ++i) {
            // The table holds only a code, so the move is looked up among the legal ones and the
            // line ends at a code that fits none.
            if (code_of(list.moves[i]) == hit.move) {
                m = list.moves[i];
                found = true;
            }
        }
        if (!found) return;
    }
}

void reset(SearchContext& c, const GameHistory& history) {
    std::memcpy(c.keys, history.keys, sizeof history.keys[0] * static_cast<size_t>(history.count));
    c.history_count = history.count;
    // Killers belong to plies of the old tree and are cleared; history is quartered, which keeps a
    // hint that new results can soon outweigh.
    std::memset(c.killers, 0, sizeof c.killers);
    for (auto& side : c.history)
        for (auto& from : side)
            for (int32_t& v : from) v /= 4;
    c.nodes = 0;
    c.seldepth = 0;
    c.stopped = false;
    c.root_done = false;
}

}  // namespace

SearchResult search(const Position& p, const GameHistory& history, const SearchLimits& limits,
                    SearchContext& c, TransTable& table) {
    reset(c, history);
    c.time.start(limits.start, limits.time_us);
    table.new_search();
    SearchResult r;
    MoveList moves;
    generate_moves(p, moves);
    if (moves.count == 0) {
        r.score = -MATE;
        return r;
    }
    r.has_move = true;
    // A legal fallback in case the time ends before any root move has a score.
    r.best = moves.moves[0];
    const uint64_t key = hash_of(p);
    Searcher s(c, table);
    const int max_depth = limits.depth > 0 ? std::min(limits.depth, MAX_DEPTH) : MAX_DEPTH;
    int previous = 0;
    for (int depth = 1; depth <= max_depth; ++depth) {
        c.root_done = false;
        int delta = ASPIRATION;
        // From depth 4 the window is 30 to either side of the last score: after 50 it is 20 to 80.
        // A result of 85 raises beta to 115 and doubles delta for the next try.
        int alpha = depth >= 4 ? std::max(previous - delta, -INFINITE_SCORE) : -INFINITE_SCORE;
        int beta = depth >= 4 ? std::min(previous + delta, INFINITE_SCORE) : INFINITE_SCORE;
        int score = 0;
        for (;;) {
            score = s.root(p, key, alpha, beta, depth, history.quiet_plies, moves);
            if (c.stopped) break;
            if (score <= alpha) {
                alpha = std::max(score - delta, -INFINITE_SCORE);
            } else if (score >= beta) {
                beta = std::min(score + delta, INFINITE_SCORE);
            } else {
                break;
            }
            delta *= 2;
            // 30 doubled six times is 1920, so after at most six failures the window is fully
            // open.
            if (delta > 1000) alpha = -INFINITE_SCORE, beta = INFINITE_SCORE;
        }
        if (c.stopped) {
            // A move of the unfinished iteration that beat the last best counts.
            if (c.root_done && c.root_score > previous - ASPIRATION) {
                r.best = c.root_best;
                r.score = c.root_score;
            }
            break;
        }
        // changed and drop compare with the last iteration, so each is taken before r.best or
        // previous is overwritten.
        const bool changed = depth > 1 && !(moves.moves[0] == r.best);
        r.best = moves.moves[0];
        r.score = score;
        r.depth = depth;
        const int drop = depth > 1 ? previous - score : 0;
        previous = score;
        if (moves.count == 1 && limits.time_us > 0) break;  // nothing to choose
        // With a score of 31995 the end is 5 plies away, and the loop stops from depth 7 on.
        if (std::abs(score) > MATE_BOUND && depth >= MATE - std::abs(score) + 2) break;
        if (!c.time.next_iteration(changed, drop)) break;
    }
    r.nodes = c.nodes;
    r.seldepth = c.seldepth;
    r.elapsed_us = c.time.elapsed_us();
    read_line(p, key, r.best, table, r);
    return r;
}

}  // namespace master
