// The book tools: every line of the book in use replayed from the initial
// position, either with the full rules to report illegal moves, or with a
// plain piece mover to report the lines that pass through the position on
// the board. The game is put back afterwards.
#include <cstdlib>
#include <cstring>

#include "book/book_commands.h"
#include "book/book_words.h"
#include "console/keys.h"
#include "console/listing.h"
#include "console/text.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "screen/notice.h"
#include "screen/video.h"

namespace book {

namespace {

constexpr int ERROR_TAIL_WORDS = 10;
constexpr int FOUND_TAIL_WORDS = 7;

struct ToolState {
    int16_t line_number = 0;
    int line_start = 0;
    int last_report_start = 0;
    console::OutputMode report_destination = console::screen;
    int16_t target[rules::BOARD_CELLS] = {};
    int16_t initial_board[rules::BOARD_CELLS] = {};
    // The game borrowed for the walk.
    int16_t saved_record[rules::RECORD_CAPACITY + 1] = {};
    int16_t saved_count = 0;
    int16_t saved_start_flag = 0;
    int16_t saved_side = rules::BLACK;
};

ToolState tools;

void restart_line() {
    rules::game.record_count = 0;
    rules::game.starts_initial = 1;
    rules::board.side_to_move = rules::BLACK;
    std::memcpy(rules::board.cells, tools.initial_board, sizeof tools.initial_board);
}

int last_saved_entry() {
    const int last = tools.saved_count + 2;
    return last > rules::RECORD_CAPACITY ? rules::RECORD_CAPACITY : last;
}

void save_game_state() {
    tools.saved_count = rules::game.record_count;
    tools.saved_start_flag = rules::game.starts_initial;
    tools.saved_side = rules::board.side_to_move;
    for (int k = 0; k <= last_saved_entry(); ++k) tools.saved_record[k] = rules::game.record[k];
    std::memcpy(tools.target, rules::board.cells, sizeof(int16_t) * (rules::board.last_cell + 2));
}

void restore_game_state() {
    rules::game_counters.moves_made = 0;
    rules::game_counters.time_used = 0;
    rules::game.starts_initial = tools.saved_start_flag;
    rules::game.record_count = tools.saved_count;
    for (int k = 0; k <= last_saved_entry(); ++k) rules::game.record[k] = tools.saved_record[k];
    std::memcpy(rules::board.cells, tools.target, sizeof(int16_t) * (rules::board.last_cell + 2));
    rules::board.side_to_move = tools.saved_side;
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
        if (rules::board.cells[cell] != tools.target[cell]) return false;
    }
    return true;
}

// The words of the line after `from`, up to `count` of them and not past
// the line end: " = " for a marker, else "," and the value.
void put_tail(int from, int count) {
    for (int k = from; k < from + count && used_book_word(k) != BOOK_LINE_END; ++k) {
        const int16_t w = used_book_word(k);
        if (w == BOOK_MARKER) {
            console::put_string(" = ");
        } else {
            console::put_text_int(",", w);
        }
    }
}

void put_line_head(int end) {
    console::put_text_int("Line=", tools.line_number);
    console::put_char(':');
    for (int k = tools.line_start; k < end; ++k) console::put_int_text(used_book_word(k), ",");
}

void report_error(int failing) {
    put_line_head(failing);
    console::put_string(" ERROR=> ");
    put_tail(failing, ERROR_TAIL_WORDS);
    console::put_string("\n");
}

void report_found(int next) {
    console::set_output_mode(tools.report_destination);
    put_line_head(next);
    console::put_string(" *HERE* ");
    put_tail(next, FOUND_TAIL_WORDS);
    console::put_string("\n");
    console::set_output_mode(console::screen);
}

bool same_as_last_report(int next) {
    for (int k = 0; k < next - tools.line_start; ++k) {
        if (used_book_word(tools.line_start + k) != used_book_word(tools.last_report_start + k))
            return false;
    }
    return true;
}

// Steps 5.3 to 5.7 for one line starting at i.
void walk_line(int i, int16_t validate) {
    restart_line();
    for (;;) {
        if (!apply_word(used_book_word(i), validate)) {
            if (validate) report_error(i);
            return;
        }
        ++i;
        if (!validate && at_target() && !same_as_last_report(i)) {
            report_found(i);
            tools.last_report_start = tools.line_start;
        }
        if (std::abs(static_cast<int>(used_book_word(i))) <= 100) return;
    }
}

// Steps 1 and 2; false when the user stopped at a question.
bool ask_to_start(int16_t validate) {
    screen::enter_graphics();
    screen::set_text_colour(10);
    console::put_string(
        "WARNING - This function may lose game-moves played - Hit ESC and save\n"
        "game before using this function.\n\n");
    if (validate) {
        console::put_string(
            "Ready to VALIDATE book moves, and display any errors - Hit SPACE..\n\n");
        tools.report_destination = console::screen;
        for (;;) {
            const int16_t key = console::read_whole_key();
            if (key == console::keys::ESC) return false;
            if (key == ' ') return true;
        }
    }
    console::put_string(
        "Ready to search book for current board position..\n\n"
        "Output to Screen or Printer (s,p, ESC) ?\n\n");
    if (console::print_board_dialog() == console::keys::ESC ||
        console::keyboard.last_key == console::keys::ESC)
        return false;
    tools.report_destination =
        console::listing.printout_to_printer ? console::printer : console::screen;
    return true;
}

}  // namespace

void book_tools(int16_t validate) {
    // Steps 1 and 2.
    if (!ask_to_start(validate)) return;
    // Step 3.
    screen::set_text_colour(7);
    console::put_string("\n\nSearching..\n");
    // Step 4.
    save_game_state();
    tools.line_number = 0;
    tools.last_report_start = 0;
    rules::setup_board(1);
    std::memcpy(tools.initial_board, rules::board.cells, sizeof tools.initial_board);
    // Step 5.
    int i = 1;
    while (used_book_word(i) != BOOK_LINE_END) {
        tools.line_start = i;
        ++tools.line_number;
        if (console::read_whole_key() == console::keys::ESC) break;
        walk_line(i, validate);
        i = skip_line(i);
    }
    // Step 6.
    restore_game_state();
    screen::continue_prompt();
}

}  // namespace book
