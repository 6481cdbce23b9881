// The master engine's test helpers, on the game's own rules.
#include "master_fixture.h"

#include "master/game_board.h"
#include "notation/fen.h"
#include "rules/board.h"
#include "rules/make_step.h"
#include "rules/movegen.h"

namespace master_test {

using master::bit;
using master::Bits;

master::Position random_position(std::mt19937& rng, int most) {
    master::Position p;
    std::uniform_int_distribution<int> count(1, most);
    std::uniform_int_distribution<int> square(0, 31);
    for (int s = 0; s < 2; ++s) {
        const int n = count(rng);
        for (int placed = 0, tries = 0; placed < n && tries < 200; ++tries) {
            const int b = square(rng);
            if ((p.pieces[0] | p.pieces[1]) & bit(b)) continue;
            const bool king = rng() % 4 == 0;
            const Bits crown = s == master::BLACK ? master::BLACK_CROWN : master::WHITE_CROWN;
            if (!king && (crown & bit(b))) continue;
            p.pieces[s] |= bit(b);
            if (king) p.kings |= bit(b);
            ++placed;
        }
    }
    p.side = static_cast<int>(rng() % 2);
    return p;
}

void place_on_game_board(const master::Position& p) {
    rules::variant = rules::Variant{};
    rules::setup_board(0);
    notation::FenPosition f;
    for (int b = 0; b < 32; ++b) {
        const bool king = (p.kings & bit(b)) != 0;
        if (p.pieces[master::BLACK] & bit(b))
            f.codes[b + 1] = king ? rules::BLACK_KING : rules::BLACK_MAN;
        if (p.pieces[master::WHITE] & bit(b))
            f.codes[b + 1] = king ? rules::WHITE_KING : rules::WHITE_MAN;
    }
    f.side_to_move = p.side == master::WHITE ? rules::WHITE : rules::BLACK;
    notation::place_fen(f);
}

namespace {

// Makes every move of the list at the current ply, following each
// multi-jump to its end, and collects the positions reached.
void walk(int16_t mover, std::set<Key>& out) {
    rules::PlySnapshot snapshot;
    rules::save_snapshot(snapshot);
    const int16_t n = rules::moves.move_count;
    for (int16_t k = 1; k <= n; ++k) {
        rules::StepUndo undo;
        rules::make_step(k, undo);
        if (rules::step_result.continue_jump == 1) {
            walk(mover, out);
        } else {
            master::Position p = master::position_of_game_board();
            p.side = mover == rules::BLACK ? master::WHITE : master::BLACK;
            out.insert(key_of(p));
        }
        rules::unmake_step(snapshot, undo);
    }
}

}  // namespace

std::set<Key> game_successors(const master::Position& p) {
    place_on_game_board(p);
    rules::reset_move_lists();
    rules::build_piece_lists();
    rules::count_material();
    rules::moves.capture_found = 0;
    rules::generate_moves();
    std::set<Key> out;
    walk(rules::board.side_to_move, out);
    return out;
}

std::set<Key> master_successors(const master::Position& p) {
    master::MoveList list;
    master::generate_moves(p, list);
    std::set<Key> out;
    for (int i = 0; i < list.count; ++i) out.insert(key_of(master::make_move(p, list.moves[i])));
    return out;
}

uint64_t master_perft(const master::Position& p, int depth) {
    master::MoveList list;
    master::generate_moves(p, list);
    if (depth <= 1) return static_cast<uint64_t>(depth == 1 ? list.count : 1);
    uint64_t total = 0;
    for (int i = 0; i < list.count; ++i)
        total += master_perft(master::make_move(p, list.moves[i]), depth - 1);
    return total;
}

}  // namespace master_test
