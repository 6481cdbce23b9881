// Test helpers for the rules: position set-up, move text, state copies.
#include "position.h"

#include "rules/make_step.h"
#include "rules/movegen.h"

namespace rules_test {

using namespace rules;

static void place(const std::vector<int>& squares, int16_t code) {
    for (int n : squares) board.cells[board.number_square[n]] = code;
}

void load(const Position& p) {
    variant.width = p.width;
    variant.height = p.height;
    variant.corner_parity = p.parity;
    variant.rule_mode = p.rule_mode;
    variant.men_per_side = default_men(p.width, p.height);
    setup_board(0);
    place(p.black_men, BLACK_MAN);
    place(p.black_kings, BLACK_KING);
    place(p.white_men, WHITE_MAN);
    place(p.white_kings, WHITE_KING);
    board.side_to_move = p.side;
    count_material();
}

void load_initial(int16_t width, int16_t height, int16_t parity, int16_t men) {
    variant.width = width;
    variant.height = height;
    variant.corner_parity = parity;
    variant.rule_mode = Normal;
    variant.men_per_side = men > 0 ? men : default_men(width, height);
    setup_board(1);
    count_material();
}

std::string move_text() {
    std::string text;
    for (int k = 1; k <= moves.move_count; ++k) {
        int e = moves.ply_base + k;
        int from = moves.move_from[e];
        if (!text.empty()) text += ' ';
        text += std::to_string(board.square_number[from]) + "-" +
                std::to_string(board.square_number[from + moves.move_step[e]]);
    }
    return text;
}

std::string root_moves() {
    reset_move_lists();
    build_piece_lists();
    moves.capture_found = 0;
    generate_moves();
    return move_text();
}

static std::vector<int16_t> copy(const int16_t* a, int n) {
    return std::vector<int16_t>(a, a + n);
}

RulesState capture_state() {
    RulesState s;
    s.cells = copy(board.cells, BOARD_CELLS);
    s.black_squares = copy(pieces.black_squares, pieces.black_count + 1);
    s.white_squares = copy(pieces.white_squares, pieces.white_count + 1);
    s.black_codes = copy(pieces.black_codes, pieces.black_count);
    s.white_codes = copy(pieces.white_codes, pieces.white_count);
    s.piece_count = copy(material.piece_count, 6);
    s.side_to_move = board.side_to_move;
    s.move_count = moves.move_count;
    s.capture_found = moves.capture_found;
    s.ply_base = moves.ply_base;
    return s;
}

int number_at(int x, int y) {
    return board.square_number[cell_of(x, y)];
}

}  // namespace rules_test
