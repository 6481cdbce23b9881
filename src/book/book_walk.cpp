// The walk over the book's lines: each replayed from the initial position,
// either with the full rules to find illegal moves, or with a plain piece
// mover to find the lines that pass through the position on the board. The
// game is put back afterwards.
#include "book/book_walk.h"

#include <cstdlib>
#include <cstring>

#include "book/book_words.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"

namespace book {

namespace {

struct WalkState {
    WalkSpot spot;
    int last_report_start = 0;
    int16_t target[rules::BOARD_CELLS] = {};
    int16_t initial_board[rules::BOARD_CELLS] = {};
    // The game borrowed for the walk.
    int16_t saved_record[rules::RECORD_CAPACITY + 1] = {};
    int16_t saved_count = 0;
    int16_t saved_start_flag = 0;
    int16_t saved_side = rules::BLACK;
};

WalkState walk;

void restart_line() {
    rules::game.record_count = 0;
    rules::game.starts_initial = 1;
    rules::board.side_to_move = rules::BLACK;
    std::memcpy(rules::board.cells, walk.initial_board, sizeof walk.initial_board);
}

int last_saved_entry() {
    const int last = walk.saved_count + 2;
    return last > rules::RECORD_CAPACITY ? rules::RECORD_CAPACITY : last;
}

void save_game_state() {
    walk.saved_count = rules::game.record_count;
    walk.saved_start_flag = rules::game.starts_initial;
    walk.saved_side = rules::board.side_to_move;
    for (int k = 0; k <= last_saved_entry(); ++k) walk.saved_record[k] = rules::game.record[k];
    std::memcpy(walk.target, rules::board.cells, sizeof(int16_t) * (rules::board.last_cell + 2));
}

void restore_game_state() {
    rules::game_counters.moves_made = 0;
    rules::game_counters.time_used = 0;
    rules::game.starts_initial = walk.saved_start_flag;
    rules::game.record_count = walk.saved_count;
    for (int k = 0; k <= last_saved_entry(); ++k) rules::game.record[k] = walk.saved_record[k];
    std::memcpy(rules::board.cells, walk.target, sizeof(int16_t) * (rules::board.last_cell + 2));
    rules::board.side_to_move = walk.saved_side;
}

// The full rules: the move must be legal for the side of the piece on from.
bool apply_validating(rules::Square from, rules::Square to) {
    rules::board.side_to_move = static_cast<int16_t>(rules::board.cells[from] & 6);
    return rules::make_game_move(from, to, 0) == 0;
}

// The plain mover: a piece onto an empty square one step or one jump away.
bool apply_searching(rules::Square from, rules::Square to) {
    int16_t* cells = rules::board.cells;
    if (from < 1 || from > rules::BOARD_CELLS - 1 || to < 1 || to > rules::BOARD_CELLS - 1)
        return false;
    if (cells[from] < rules::BLACK_MAN || cells[from] > rules::WHITE_KING ||
        cells[to] != rules::EMPTY) {
        return false;
    }
    const int distance = std::abs(to - from);
    const int stride = rules::board.stride;
    const bool step = distance == stride - 1 || distance == stride + 1;
    const bool jump = distance == 2 * (stride - 1) || distance == 2 * (stride + 1);
    if (!step && !jump) return false;
    if (jump) cells[(from + to) / 2] = rules::EMPTY;
    cells[to] = cells[from];
    cells[from] = rules::EMPTY;
    return true;
}

bool apply_word(int16_t word, int16_t validate) {
    rules::Square from = 0;
    rules::Square to = 0;
    if (!book_move_cells(word, from, to)) return false;
    return validate ? apply_validating(from, to) : apply_searching(from, to);
}

bool at_target() {
    const int last = rules::board.square_count < 32 ? rules::board.square_count : 32;
    for (int n = 1; n <= last; ++n) {
        const int cell = rules::board.number_square[n];
        if (rules::board.cells[cell] != walk.target[cell]) return false;
    }
    return true;
}

bool same_as_last_report(int next) {
    const int start = walk.spot.line_start;
    for (int k = 0; k < next - start; ++k) {
        if (used_book_word(start + k) != used_book_word(walk.last_report_start + k)) return false;
    }
    return true;
}

void report(void (*hook)(const WalkSpot&), int word) {
    walk.spot.word = word;
    if (hook) hook(walk.spot);
}

// Steps 5.3 to 5.7 for one line starting at i.
void walk_line(int i, int16_t validate, const WalkReports& reports) {
    restart_line();
    for (;;) {
        if (!apply_word(used_book_word(i), validate)) {
            if (validate) report(reports.illegal_move, i);
            return;
        }
        ++i;
        if (!validate && at_target() && !same_as_last_report(i)) {
            report(reports.position_found, i);
            walk.last_report_start = walk.spot.line_start;
        }
        if (std::abs(static_cast<int>(used_book_word(i))) <= 100) return;
    }
}

}  // namespace

void walk_book(int16_t validate, const WalkReports& reports) {
    // Step 4.
    save_game_state();
    walk.spot.line_number = 0;
    walk.last_report_start = 0;
    rules::setup_board(1);
    std::memcpy(walk.initial_board, rules::board.cells, sizeof walk.initial_board);
    // Step 5.
    int i = 1;
    while (used_book_word(i) != BOOK_LINE_END) {
        walk.spot.line_start = i;
        ++walk.spot.line_number;
        if (reports.stop && reports.stop()) break;
        walk_line(i, validate, reports);
        i = skip_line(i);
    }
    // Step 6.
    restore_game_state();
}

}  // namespace book
