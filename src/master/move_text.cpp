// Writing master moves as square numbers.
#include "master/move_text.h"

namespace master {

std::string move_text(const Position& p, const Move& m) {
    int path[16];
    const int n = move_path(p, m, path);
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0) text.push_back('-');
        // Bits run from 0 to 31, squares from 1 to 32.
        text += std::to_string(path[i] + 1);
    }
    return text;
}

// The text must match move_text exactly, so a multi-jump needs each of its landing squares; when
// two moves read alike the first generated is given, and out is left untouched on failure.
bool find_move(const Position& p, const std::string& text, Move& out) {
    MoveList list;
    generate_moves(p, list);
    for (int i = 0; i < list.count; ++i) {
        if (move_text(p, list.moves[i]) == text) {
            out = list.moves[i];
            return true;
        }
    }
    return false;
}

}  // namespace master
