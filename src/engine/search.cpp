// The tree search: start, node (terminal rules, depth charge, pre-search)
// and the move loop with cutoffs, on the game's own board and lists; the
// nodes beyond the horizon are searched by capture_search.h.
#include "engine/search.h"

#include <bit>
#include <cassert>
#include <cstdlib>

#include "engine/capture_search.h"
#include "engine/evaluate_leaf.h"
#include "engine/move_order.h"
#include "engine/move_sources.h"
#include "engine/params.h"
#include "engine/random.h"
#include "engine/root_control.h"
#include "engine/search_context.h"
#include "engine/search_hooks.h"
#include "engine/transposition.h"
#include "rules/agreement.h"
#include "rules/make_step_side.h"
#include "rules/movegen.h"
#include "rules/movegen_side.h"
#include "rules/positional_score.h"

namespace engine {

namespace {

using rules::BLACK;
using rules::WHITE;

// The node's list, or its plain moves left as keys (true) for the move loop
// to read without a list when it can.
template <int16_t Side>
inline bool list_node_moves(const SearchContext& c, rules::StepKeys& keys) {
    rules::MoveList& m = rules::moves;
    m.capture_found = 0;
    bool keyed = rules::generate_side_moves_keyed<Side>(keys);
    if (c.params.double_gen & 1) {
        m.capture_found = 0;
        keyed = rules::generate_side_moves_keyed<Side>(keys);
    }
    return keyed;
}

// A table hit answers the node.
inline bool answered_by_table(SearchState& s, int ply, bool hit) {
    if (!hit) return false;
    s.frames[ply].best_from = 0;
    s.frames[ply].best_step = 0;
    return true;
}

// Step 3: the node's move list. Returns false when the node is answered.
// `keyed` tells whether the plain moves were left in `keys` unwritten.
// Below the root, a node that probes the table has its element fetched
// first and lists its moves while the element comes in from memory: the
// list is scratch space behind the parent's until the node is searched, and
// the parent puts the list's count and kind back after a hit. At the root
// the list is the root's own and is kept as it is on a hit.
template <int16_t Side>
inline bool node_moves(SearchContext& c, int ply, rules::StepKeys& keys, bool& keyed) {
    SearchState& s = c.search;
    rules::MoveList& m = rules::moves;
    if (rules::step_result.continue_jump) {
        m.capture_found = 1;
        return true;
    }
    if (s.depth_used > c.params.iq_level && ply > 1) {
        rules::generate_side_captures<Side>();
        if (m.move_count != 0) return true;
        s.node_score = evaluate_leaf(c);
        return false;
    }
    if (s.hash_on && c.params.iq_level - c.trans.hash_threshold > s.depth_used) {
        if (ply > 1) {
            const TransKey key = hash_key(c);
            prefetch_trans_entry(c.table, key);
            keyed = list_node_moves<Side>(c, keys);
            if (answered_by_table(s, ply, trans_probe_at(c, key))) return false;
            check_time_and_keys(c);
            return true;
        }
        if (answered_by_table(s, ply, trans_probe(c))) return false;
    }
    check_time_and_keys(c);
    keyed = list_node_moves<Side>(c, keys);
    return true;
}

// Steps 4 to 7: decided nodes. Returns false when the node is answered.
inline bool node_open(SearchContext& c, int ply, int16_t side, int white, int black) {
    SearchState& s = c.search;
    const rules::MoveList& m = rules::moves;
    const int16_t* count = rules::material.piece_count;
    // Steps 4 and 5.
    const bool takes_last = m.capture_found == 1 && ply > 1 && (side == BLACK ? white : black) == 1;
    if (decided_on_entry(takes_last, side, ply, s.node_score)) return false;
    // Step 6. No move: the side to move has lost.
    if (m.move_count == 0) {
        ++c.eval.node_count;
        s.node_score = kamikazi_sign(win_for(rules::other_side(side), ply));
        return false;
    }
    // Step 7. Two or more kings against a lone piece.
    if (c.params.endgame_rules == 0 || m.capture_found != 0 ||
        2 * s.depth_used <= c.params.iq_level)
        return true;
    const int16_t own_kings = count[side == BLACK ? rules::BLACK_KING : rules::WHITE_KING];
    const int16_t lone_man = count[side == BLACK ? rules::WHITE_MAN : rules::BLACK_MAN];
    if ((side == BLACK ? white : black) != 1 || own_kings < 2) return true;
    const int32_t sign = side == BLACK ? -1 : 1;
    if (own_kings >= 3 || lone_man == 1) {
        s.node_score = saturate_score(evaluate_leaf(c) + sign * 10000);
        return false;
    }
    if (3 * s.depth_used > 2 * c.params.iq_level) {
        s.node_score = saturate_score(evaluate_leaf(c) + sign * 300);
        return false;
    }
    return true;
}

// Step 8: the depth the children are charged. The terms are summed without
// branches: they vary from node to node and predict badly.
// `n` and `capture` are the node's move_count and capture_found == 1.
inline int depth_charge(const SearchContext& c, int ply, int16_t side, int lead, int n,
                        bool capture) {
    const SearchState& s = c.search;
    if (c.params.forward_prune == 0) return n > 1 ? (n < 8 ? n / 2 + 8 : n / 4 + 10) : 0;
    int d = n / 4 + 10;
    if (capture) {
        const int t = std::abs(side == WHITE ? lead + 1 : lead - 1);
        d -= 3 * (n == 1);
        // The same side jumps on (frame 0 exists, so ply 1 may read it).
        const bool again = (ply > 1) & (s.frames[ply - 1].snapshot.side_to_move == side);
        // Level material, or one capture from it, costs 5; else 2 at one
        // piece from level. Chosen by arithmetic: a conditional here was
        // compiled to branches that the predictor misses often.
        const int level = (t == 0) | (lead == 0);
        const int other = 5 * level + 2 * ((t == 1) & (level ^ 1));
        const int jumps_on = again;
        d -= jumps_on * (5 + (t < 2)) + (1 - jumps_on) * other;
    } else {
        d += (lead != 0) + (std::abs(lead) >= 2);
    }
    return d;
}

// Step 13: a shallow full-window search that scores every move. Returns
// false when the search was abandoned during it.
inline bool pre_search(SearchContext& c, int ply) {
    SearchState& s = c.search;
    const int16_t alpha = s.alpha;
    const int16_t beta = s.beta;
    const int16_t iq = c.params.iq_level;
    s.alpha = -FULL_WINDOW;
    s.beta = FULL_WINDOW;
    s.pre_search_active = 1;
    c.params.iq_level = static_cast<int16_t>(iq >= 0 ? iq / 2 : -((1 - iq) / 2));
    s.cut_floor = static_cast<int16_t>(ply);
    s.first_move_bonus = 0;
    search_moves(c);
    c.params.iq_level = iq;
    if (s.abort_state != 0) return false;
    s.alpha = alpha;
    s.beta = beta;
    s.pre_search_active = 0;
    s.cut_floor = 1;
    s.first_move_bonus = 1;
    return true;
}

// The store conditions shared by the cutoff and the end of the move loop.
inline void maybe_store(SearchContext& c) {
    const SearchState& s = c.search;
    if (s.hash_on && s.depth_used + c.trans.hash_threshold < c.params.iq_level &&
        s.pre_search_active == 0 && static_cast<int>(s.beta) - s.alpha > 0) {
        trans_store(c);
    }
}

// The move loop's ordering: from move index `unscored_from` on, every move
// still to be searched has score 0 (as generated), so picking the best
// would leave the order as it is and is skipped.
constexpr int16_t ALL_SCORED = 0x7FFF;

template <int16_t Side>
void move_loop(SearchContext& c, int16_t unscored_from);

template <int16_t Side, bool Capture, bool Horizon, class Source>
void search_list(SearchContext& c, Source& source);

// Steps 2.3 at the root: the random touch and the later moves' lesser depth.
inline void root_move_extras(SearchContext& c, int16_t k) {
    SearchState& s = c.search;
    if (c.params.varied_play == 1) {
        rules::positional.score =
            static_cast<int16_t>(rules::positional.score + (random_draw(c.random) & 3));
    }
    if (c.params.deep_scan != 0 && c.params.short_lookahead != 0 &&
        c.params.short_lookahead < c.params.iq_level && s.pre_search_active == 0) {
        s.depth_used = static_cast<int16_t>(s.depth_used + k / 2);
    }
}

// The bits, counts and positional score after the move `lm` as make would
// leave them, the cells, the lists and the move list untouched; the move is
// described in `mv`. Returns false, changing nothing, when make would take
// a fault path (`room`: the next list fits behind this one). Nothing else
// is kept: the move is never made in full.
template <int16_t Side, bool Capture>
inline bool step_bits_only(ListedMove lm, bool room, capture_search::BitsMove& mv,
                           int16_t& crowned) {
    using namespace rules;
    constexpr int16_t Enemy = other_side(Side);
    mv.from = lm.from;
    const int16_t st = lm.step;
    mv.to = static_cast<Square>(mv.from + st);
    mv.piece = lm.piece;
    mv.over = static_cast<Square>(mv.from + st / 2);
    if (SideTraits<Side>::squares()[mv.piece] != mv.from) return false;
    if (!room) return false;
    if (Capture && SideTraits<Enemy>::squares()[occupancy.index_at[mv.over]] != mv.over)
        return false;
    int16_t c = board.cells[mv.from];
    positional_move(c, mv.from, mv.to);
    crowned = crown_if_due<Side>(c, mv.to);
    move_bits<Side>(mv.from, mv.to, c);
    if (Capture) {
        lift_captured<Side>(mv.over);
        mv.captured_index = occupancy.index_at[mv.over];
    }
    return true;
}

// A move whose child lies beyond the horizon is searched without making it
// in full: every node there is a capture or a leaf, and both read only the
// occupancy bits, the piece counts and the positional score, so the cells,
// piece lists and move list need not follow, which saves most of make and
// unmake at the commonest nodes of the tree. Afterwards the bits and the
// counts are put back (the counts from the node's snapshot); the positional
// score is put back by the move loop. False, having done nothing, when the
// move must be made in full: its child is not beyond the horizon, is at the
// last ply, or make would take a fault path.
// Horizon: the loop already knows every child is beyond the horizon.
// child_base is the end of the node's list, where the child's goes.
// `leaf` is set when the child was a leaf (see child_score).
// With a negative short look-ahead a node beyond the horizon pre-searches
// when enough depth is left (short_lookahead + depth_used < iq_level),
// which the capture search never does: every node is then made in full.
template <int16_t Side, bool Capture, bool Horizon>
inline bool search_beyond(SearchContext& c, ListedMove lm, int child_base, PlyFrame& f,
                          const SavedBits& saved, bool& leaf) {
    SearchState& s = c.search;
    if (!Horizon &&
        (s.depth_used <= c.params.iq_level || s.ply >= MAX_PLY || c.params.short_lookahead < 0))
        return false;
    capture_search::BitsMove mv;
    int16_t crowned;
    const bool room = child_base <= rules::MOVE_LIST_SIZE - 1 - rules::MAX_POSITION_MOVES;
    if (!step_bits_only<Side, Capture>(lm, room, mv, crowned)) return false;
    s.node_score = capture_search::child_score<Side, Capture>(c, s.ply, child_base, mv, crowned,
                                                              s.alpha, s.beta, leaf);
    saved.restore();
    rules::restore_counts(f.snapshot);
    return true;
}

// The move loop of a node, kept out of line.
template <int16_t Side, bool Capture, bool Horizon>
[[gnu::noinline]] void move_loop_of(SearchContext& c, int16_t unscored_from) {
    ListMoves source{rules::moves.ply_base, unscored_from};
    search_list<Side, Capture, Horizon>(c, source);
}

// The loop of a node whose plain moves were left as keys and whose children
// all lie beyond the horizon, kept out of line.
template <int16_t Side>
[[gnu::noinline]] void keyed_horizon_loop(SearchContext& c, const rules::StepKeys& keys,
                                          int killer) {
    KeyedMoves source(keys, killer);
    search_list<Side, false, true>(c, source);
}

// Whether every child of the loop about to start is beyond the horizon, to
// be searched by the capture search: the first move is charged one unit
// less when the bonus is due, the later ones the node's own depth. Never
// with a negative short look-ahead (see search_beyond).
inline bool children_beyond_horizon(const SearchContext& c) {
    const SearchState& s = c.search;
    const int iq = c.params.iq_level;
    return s.ply > 1 && s.ply < MAX_PLY && s.depth_used - (s.first_move_bonus == 1) > iq &&
           s.frames[s.ply].depth_used > iq && c.params.short_lookahead >= 0;
}

template <int16_t Side>
void node(SearchContext& c) {
    SearchState& s = c.search;
    const int ply = s.ply;
    const int16_t side = Side;
    assert(ply >= 1 && ply <= MAX_PLY);
    assert(inside_full_window(s.alpha) && inside_full_window(s.beta));
    // Step 1.
    const int16_t* count = rules::material.piece_count;
    const int white = count[4] + count[5];
    const int black = count[2] + count[3];
    // Step 2.
    if (ply <= s.line_length) s.best_line[ply][ply] = 0;
    // Steps 3 to 7.
    rules::StepKeys keys;
    bool keyed = false;
    if (!node_moves<Side>(c, ply, keys, keyed)) return;
    if (!node_open(c, ply, side, white, black)) return;
    // Step 8.
    s.depth_used = static_cast<int16_t>(
        s.depth_used + depth_charge(c, ply, side, white - black, rules::moves.move_count,
                                    rules::moves.capture_found == 1));
    // Step 9.
    PlyFrame& f = s.frames[ply];
    // Only the killer can carry a score, and it is put first: from move 1
    // on, picking the best would leave the order as it is. Plain moves left
    // as keys are promoted when written, or read in the promoted order.
    int16_t unscored_from = 1;
    int killer = 0;
    if (c.params.killer_on != 0 && rules::moves.move_count > 2 && f.best_from != 0) {
        if (keyed) {
            killer = keyed_position<Side>(keys, f.best_from, f.best_step);
        } else {
            promote_killer(c);
        }
    }
    KeyedMoves keyed_moves(keys, killer);
    // Step 10.
    rules::store_snapshot(f.snapshot);
    f.depth_used = s.depth_used;
    f.positional_score = rules::positional.score;
    // Steps 11 and 12.
    const int n = rules::moves.move_count;
    if (ply == 1) {
        s.cut_floor = 1;
        if (c.root.budget_ticks != 0 && n > 1) {
            if (keyed) keyed_moves.write<Side>();
            iterate_root(c);
            return;
        }
    }
    // Step 13.
    if (c.params.short_lookahead != 0 &&
        c.params.short_lookahead + s.depth_used < c.params.iq_level && s.pre_search_active == 0 &&
        n > 1) {
        if (keyed) keyed_moves.write<Side>();
        keyed = false;
        if (!pre_search(c, ply)) return;
        unscored_from = ALL_SCORED;
    } else {
        s.first_move_bonus = 0;
    }
    // Step 14.
    if (keyed && children_beyond_horizon(c)) {
        keyed_horizon_loop<Side>(c, keys, killer);
        return;
    }
    if (keyed) keyed_moves.write<Side>();
    move_loop<Side>(c, unscored_from);
}

// Capture: the node's list holds captures (capture_found), which stays so
// through the loop, as every child's unmake puts it back. Horizon: every
// child of the loop is beyond the horizon and the node is not the root, so
// the tests for those are taken out of the loop. Source gives the moves in
// list order.
template <int16_t Side, bool Capture, bool Horizon, class Source>
inline void search_list(SearchContext& c, Source& source) {
    SearchState& s = c.search;
    rules::MoveList& m = rules::moves;
    const int ply = s.ply;
    PlyFrame& f = s.frames[ply];
    constexpr bool black = Side == BLACK;
    // Step 1.
    f.best_from = 0;
    f.best_step = 0;
    f.best_score = black ? FULL_WINDOW : -FULL_WINDOW;
    // Step 2. The list's place and length stay as they are through the loop:
    // every child puts them back.
    const int base = m.ply_base;
    const int n = m.move_count;
    [[maybe_unused]] const bool entered_open = s.alpha < s.beta;
    for (int16_t k = 1; k <= n; ++k) {
        // Steps 2.1 to 2.4.
        const ListedMove lm = source.template next<Side>(k);
        const int16_t from = lm.from;
        const int16_t step = lm.step;
        if (s.first_move_bonus == 1) {
            s.depth_used = static_cast<int16_t>(s.depth_used - 1);
            s.first_move_bonus = 0;
        }
        if (!Horizon && ply == 1) root_move_extras(c, k);
        // Steps 2.5 to 2.8. A child searched beyond the horizon leaves the
        // window as it is.
        s.current_move = k;
        const SavedBits saved;
        bool leaf = false;
        if (!search_beyond<Side, Capture, Horizon>(c, lm, base + n, f, saved, leaf)) {
            // Made in full, from the list, written now if it was not.
            source.template write<Side>();
            f.alpha = s.alpha;
            f.beta = s.beta;
            const rules::AgreementCheck step_check;
            rules::make_side_step_of<Side, Capture>(k, f.undo);
            if (++s.ply > MAX_PLY) report_ply_overflow();
            // The side stays only to continue a jump.
            if (rules::board.side_to_move == Side) {
                node<Side>(c);
            } else {
                node<rules::other_side(Side)>(c);
            }
            --s.ply;
            rules::restore_snapshot(f.snapshot);
            rules::unmake_side_step_at<Side, Capture, false>(from, step, lm.piece, f.undo);
            saved.restore();
            step_check.verify();
            s.alpha = f.alpha;
            s.beta = f.beta;
        }
        s.depth_used = f.depth_used;
        rules::positional.score = f.positional_score;
        // Steps 2.9 and 2.10.
        if (s.abort_state != 0) return;
        const int16_t score = s.node_score;
        source.scored(k, score);
        // Step 2.11.
        if (black ? score < f.best_score : score > f.best_score) {
            if (!s.stopped) {
                f.best_score = score;
                f.best_from = from;
                f.best_step = step;
                if (ply < s.line_length)
                    update_best_line(c, static_cast<int16_t>(ply), from, step, leaf);
            }
            if (ply > s.cut_floor && (black ? score <= s.alpha : score >= s.beta)) {
                maybe_store(c);
                return;
            }
        }
        // Step 2.12.
        if (black) {
            if (score < s.beta) s.beta = score;
        } else if (score > s.alpha) {
            s.alpha = score;
        }
        assert(inside_full_window(score));
        assert(window_stays_open(ply, s.cut_floor, entered_open, s.alpha, s.beta));
        // Step 2.13.
        if (!Horizon && ply == 1 && root_move_done(c, from, step, k)) break;
    }
    // Step 3.
    s.node_score = f.best_score;
    maybe_store(c);
}

template <int16_t Side>
void move_loop(SearchContext& c, int16_t unscored_from) {
    // Capture lists whose children all lie beyond the horizon are few (the
    // capture search takes most such nodes), so they take the general loop:
    // a copy of it for them would only take room in the code cache.
    if (rules::moves.capture_found) {
        move_loop_of<Side, true, false>(c, unscored_from);
    } else if (children_beyond_horizon(c)) {
        move_loop_of<Side, false, true>(c, unscored_from);
    } else {
        move_loop_of<Side, false, false>(c, unscored_from);
    }
}

}  // namespace

void clear_killers() {
    for (int p = 1; p <= KILLER_PLIES; ++p) search_state.frames[p].best_from = 0;
}

void start_search(SearchContext& c) {
    SearchState& s = c.search;
    install_fault_reports();
    // Step 1.
    s.abort_state = 0;
    s.pre_search_active = 0;
    c.eval.node_count = 0;
    c.eval.max_ply_reached = 0;
    c.trans.trans_hits = 0;
    c.trans.trans_misses = 0;
    s.line_length = c.params.best_line_length > 15 ? 15 : c.params.best_line_length;
    s.hash_on = c.params.hash_depth != 0 && trans_table_usable(c);
    // Step 2.
    rules::reset_move_lists();
    s.ply = 1;
    s.depth_used = 0;
    // Steps 3 and 4.
    clear_trans_table(c);
    prepare_evaluation(c);
    // Step 5.
    rules::MoveList& m = rules::moves;
    if (!rules::step_result.continue_jump) {
        rules::build_piece_lists();
        m.capture_found = 0;
        rules::generate_moves();
    }
    rules::build_occupancy();
    leaf::prepare_corner_bits(c);
    // Step 6.
    if (m.move_count == 0) return;
    PlyFrame& root = s.frames[1];
    if (m.move_count == 1) {
        root.best_from = m.move_from[m.ply_base + 1];
        root.best_step = m.move_step[m.ply_base + 1];
        root.best_score = 0;
        return;
    }
    search_node(c);
}

void start_search() {
    start_search(game_context);
}

void search_node(SearchContext& c) {
    if (rules::board.side_to_move == WHITE) {
        node<WHITE>(c);
    } else {
        node<BLACK>(c);
    }
}

void search_moves(SearchContext& c) {
    if (rules::board.side_to_move == WHITE) {
        move_loop<WHITE>(c, ALL_SCORED);
    } else {
        move_loop<BLACK>(c, ALL_SCORED);
    }
}

void search_node() {
    search_node(game_context);
}

void search_moves() {
    search_moves(game_context);
}

}  // namespace engine
