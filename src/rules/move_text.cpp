// Square numbers of a move as text, for the panel, the command-line tools and
// the game files.
#include "rules/move_text.h"

#include <cstdio>

namespace rules {

namespace {

int number_of(Square cell) {
    return cell >= 0 && cell < BOARD_CELLS ? board.square_number[cell] : 0;
}

}  // namespace

bool is_jump_offset(int offset) {
    const BoardState& b = board;
    return offset == b.jump_up_left || offset == b.jump_up_right || offset == b.jump_down_left ||
           offset == b.jump_down_right;
}

bool is_step_offset(int offset) {
    const BoardState& b = board;
    return offset == b.step_up_left || offset == b.step_up_right || offset == b.step_down_left ||
           offset == b.step_down_right;
}

int write_move_text(char* out, int size, const Square* path, int count, bool capture_x) {
    if (size <= 0) return 0;
    out[0] = '\0';
    if (count < 1) return 0;
    const char separator = capture_x && count >= 2 && is_jump_offset(path[1] - path[0]) ? 'x' : '-';
    int length = std::snprintf(out, static_cast<size_t>(size), "%d", number_of(path[0]));
    for (int k = 1; k < count && length < size - 1; ++k) {
        const int n = std::snprintf(out + length, static_cast<size_t>(size - length), "%c%d",
                                    separator, number_of(path[k]));
        length = n < size - length ? length + n : size - 1;
    }
    return length < size ? length : size - 1;
}

int write_step_text(char* out, int size, Square from, int16_t offset, bool capture_x) {
    const Square path[2] = {from, static_cast<Square>(from + offset)};
    return write_move_text(out, size, path, 2, capture_x);
}

}  // namespace rules
