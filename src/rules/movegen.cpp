// Piece lists and the side dispatch of the move generators.
#include "rules/movegen.h"

#include "rules/faults.h"
#include "rules/movegen_bits.h"
#include "rules/movegen_side.h"

namespace rules {

PieceLists pieces;
MoveList moves;

static void append_piece(int16_t code, Square square) {
    PieceLists& p = pieces;
    if (code & BLACK) {
        p.black_squares[p.black_count] = square;
        p.black_codes[p.black_count] = code;
        ++p.black_count;
    } else {
        p.white_squares[p.white_count] = square;
        p.white_codes[p.white_count] = code;
        ++p.white_count;
    }
}

void build_piece_lists() {
    PieceLists& p = pieces;
    // Step 1.
    p.black_count = 0;
    p.white_count = 0;
    // Step 2. Codes 5, 4, 3, 2: each side's kings come before its men.
    for (int16_t code = WHITE_KING; code >= BLACK_MAN; --code) {
        p.code_start[code] = (code & BLACK) ? p.black_count : p.white_count;
        for (int n = 1; n <= board.square_count; ++n) {
            Square s = board.number_square[n];
            if (board.cells[s] == code) append_piece(code, s);
        }
    }
    // Step 3.
    p.black_squares[p.black_count] = 0;
    p.white_squares[p.white_count] = 0;
    build_occupancy();
}

int16_t find_piece_index(Square square, int16_t code) {
    if (code >= BLACK_MAN && code <= WHITE_KING) {
        const bool black = (code & BLACK) != 0;
        const int16_t* list = black ? pieces.black_squares : pieces.white_squares;
        const int count = black ? pieces.black_count : pieces.white_count;
        for (int i = pieces.code_start[code]; i < count; ++i) {
            if (list[i] == square) return static_cast<int16_t>(i);
        }
    }
    report_missing_piece(square, code);
    return -1;
}

void reset_move_lists() {
    moves.ply_base = 0;
}

void generate_moves() {
    if (board.side_to_move == WHITE) {
        generate_side_moves<WHITE>();
    } else {
        generate_side_moves<BLACK>();
    }
}

void generate_captures() {
    if (board.side_to_move == WHITE) {
        generate_side_captures<WHITE>();
    } else {
        generate_side_captures<BLACK>();
    }
}

void generate_piece_moves(Square square) {
    if (board.side_to_move == WHITE) {
        generate_side_piece_moves<WHITE>(square);
    } else {
        generate_side_piece_moves<BLACK>(square);
    }
}

void list_piece_moves(Square square) {
    // Step 1.
    moves.capture_found = 0;
    moves.move_count = 0;
    // Step 2. Only a piece of the side to move has moves.
    if (square < 0 || square > board.last_cell) return;
    const int16_t code = board.cells[square];
    if ((code & board.side_to_move) == 0) return;
    // Step 3.
    faults.lookup_origin = 1;
    const int16_t index = find_piece_index(square, code);
    if (index < 0) return;
    moves.current_piece_index = index;
    generate_piece_moves(square);
}

}  // namespace rules
