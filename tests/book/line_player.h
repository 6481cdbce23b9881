// Test helper: plays a line of book words from the standard start with the
// game's own move, reporting the first word that is not a legal move.
#pragma once

#include <string>
#include <vector>

#include "book/book_words.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/movegen.h"
#include "rules/reset_state.h"

namespace book_test {

// The legal moves of the position as book words, for a report.
inline std::string legal_moves_text() {
    rules::find_legal_move(0, -1);
    std::string out;
    for (int k = 1; k <= rules::moves.move_count; ++k) {
        const int from = rules::moves.move_from[k];
        const int to = from + rules::moves.move_step[k];
        out += " " + std::to_string(rules::board.square_number[from] * 100 +
                                    rules::board.square_number[to]);
    }
    return out;
}

// Plays the moves of one line (up to its end or a marker) on a fresh
// standard board; an empty text when all were legal, else what failed.
inline std::string play_line(const std::vector<int16_t>& line) {
    rules::reset_state();
    rules::setup_board(1);
    for (size_t k = 0; k < line.size(); ++k) {
        if (line[k] == book::BOOK_MARKER) break;
        rules::Square from = 0, to = 0;
        if (!book::book_move_cells(line[k], from, to))
            return "move " + std::to_string(k + 1) + " off the board";
        const int16_t side = static_cast<int16_t>(rules::board.cells[from] & 6);
        const bool turn = side == rules::board.side_to_move;
        if (!turn || rules::make_game_move(from, to, 0) != 0) {
            return "move " + std::to_string(k + 1) + " (" + std::to_string(line[k]) +
                   ") illegal; legal:" + legal_moves_text();
        }
        if (!rules::step_result.continue_jump) {
            rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
        }
    }
    return "";
}

// The lines of a book as the words function gives them, from word 1 on.
template <typename Words>
std::vector<std::vector<int16_t>> book_lines(Words word) {
    std::vector<std::vector<int16_t>> lines;
    int i = 1;
    while (word(i) != 0) {
        std::vector<int16_t> line;
        for (; word(i) != 0; ++i) line.push_back(word(i));
        lines.push_back(line);
        ++i;
    }
    return lines;
}

}  // namespace book_test
