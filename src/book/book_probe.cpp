// The book probe: the game so far matched against every line of the book in
// use, transpositions followed, one continuation picked at random.
#include <cstdlib>

#include "book/book_words.h"
#include "engine/random.h"
#include "rules/game_record.h"

namespace book {

BookProbe probe;

namespace {

constexpr int MAX_REWRITES = 30;
// Stored in the scratch copy for a book word with no cells: no book word's
// record form ever equals it.
constexpr int16_t NO_MOVE = -1;

// The game's moves, entries 0..move count + 2; rewrites change only this copy.
int16_t probe_moves[rules::RECORD_CAPACITY + 3];

// A square number's cell, or -1 outside 1..square_count.
int cell_of_number(int number) {
    if (number < 1 || number > rules::board.square_count) return -1;
    return rules::board.number_square[number];
}

// The record form of a book word (from-cell * 256 + to-cell, as an unsigned
// entry), or -2 when a square number lies off the board. A line end gives 0
// and the marker the cell of square 1, neither of them a recorded move.
int32_t record_form(int16_t word) {
    if (word == BOOK_LINE_END) return 0;
    if (word == BOOK_MARKER) return rules::board.number_square[1];
    const int m = std::abs(static_cast<int>(word));
    const int from = cell_of_number(m / 100);
    const int to = cell_of_number(m % 100);
    if (from < 0 || to < 0) return -2;
    return from * 256 + to;
}

bool standard_game() {
    const rules::Variant& v = rules::variant;
    return rules::game.record_count >= 0 && v.width == 8 && v.height == 8 && v.corner_parity == 0 &&
           v.men_per_side == 12 && v.rule_mode == rules::Normal && rules::game.starts_initial == 1;
}

void copy_game(int n) {
    const int last = n + 2 > rules::RECORD_CAPACITY ? rules::RECORD_CAPACITY : n + 2;
    for (int k = 0; k < rules::RECORD_CAPACITY + 3; ++k) {
        probe_moves[k] = k <= last ? rules::game.record[k] : NO_MOVE;
    }
}

// Replaces the first `count` game moves by the words after the marker at
// `marker`, stopping at the line end (the rest then match nothing).
void rewrite(int marker, int count) {
    bool in_line = true;
    for (int k = 1; k <= count; ++k) {
        const int16_t w = in_line ? used_book_word(marker + k) : BOOK_LINE_END;
        in_line = in_line && w != BOOK_LINE_END;
        const int32_t form = in_line ? record_form(w) : -2;
        probe_moves[k] = form < 0 ? NO_MOVE : static_cast<int16_t>(form);
    }
}

}  // namespace

void probe_book() {
    // Step 1.
    probe.book_move = 0;
    probe.book_rewrites = 0;
    // Step 2.
    if (!standard_game()) return;
    // Steps 3 and 4.
    const int n = rules::game.record_count;
    copy_game(n);
    // Step 5.
    int start = 1;
    while (used_book_word(start) != BOOK_LINE_END) {
        // Step 5.1. Matching.
        int i = 1;
        int p = start;
        for (; i <= n; ++i, ++p) {
            const int16_t w = used_book_word(p);
            if (w == BOOK_LINE_END || record_form(w) != static_cast<uint16_t>(probe_moves[i]))
                break;
        }
        const int16_t w = used_book_word(p);
        // Step 5.2. Candidate.
        if (i > n && w > 100) {
            probe.book_move = w;
            if ((engine::random_draw() & 1) == 1) return;
        }
        // Step 5.3. Transposition.
        if (w == BOOK_MARKER) {
            rewrite(p, i - 1);
            if (++probe.book_rewrites > MAX_REWRITES) return;
            start = 1;
            continue;
        }
        // Step 5.4.
        start = skip_line(p);
    }
}

bool book_move_cells(int16_t move, rules::Square& from, rules::Square& to) {
    const int m = std::abs(static_cast<int>(move));
    const int from_cell = cell_of_number(m / 100);
    const int to_cell = cell_of_number(m % 100);
    if (move == 0 || from_cell < 0 || to_cell < 0) return false;
    from = static_cast<rules::Square>(from_cell);
    to = static_cast<rules::Square>(to_cell);
    return true;
}

}  // namespace book
