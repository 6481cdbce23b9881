// Corner reference cells: back, back2, front and edge of each corner, and
// the double-corner pairs.
#include "rules/corner_cells.h"

#include "rules/board.h"

namespace rules {

// One corner on row `row`, on the left (left = true) or the right edge.
// `towards_centre` is the diagonal step from the back cell into the board.
// Returns whether the corner is a double corner.
static bool corner_at(Corner& c, int row, bool left, int16_t towards_centre) {
    const int w = variant.width;
    const int h = variant.height;
    const int first = left ? 2 : w - 1;
    const bool is_double = is_playable(first, row);
    const int back_x = is_double ? first : (left ? 3 : w - 2);
    const int inward_rows = is_double ? 1 : 2;
    const int edge_row = row == 1 ? 1 + inward_rows : h - inward_rows;
    c.back = cell_of(back_x, row);
    c.back2 = static_cast<Square>(c.back + (left ? 2 : -2));
    c.front = static_cast<Square>(c.back + towards_centre);
    c.edge = cell_of(left ? 1 : w, edge_row);
    return is_double;
}

// The (back, edge) pair of the double corner among two on one row, the right
// one when both are; cell 0 for both when there is none.
static void double_pair(const Corner& left, bool left_double, const Corner& right,
                        bool right_double, Square& back, Square& edge) {
    back = 0;
    edge = 0;
    if (right_double) {
        back = right.back;
        edge = right.edge;
    } else if (left_double) {
        back = left.back;
        edge = left.edge;
    }
}

void compute_corner_cells() {
    CornerCells& cc = board.corners;
    const int h = variant.height;
    bool tl = corner_at(cc.top_left, 1, true, board.step_down_right);
    bool tr = corner_at(cc.top_right, 1, false, board.step_down_left);
    bool bl = corner_at(cc.bottom_left, h, true, board.step_up_right);
    bool br = corner_at(cc.bottom_right, h, false, board.step_up_left);
    double_pair(cc.top_left, tl, cc.top_right, tr, cc.top_double_back, cc.top_double_edge);
    double_pair(cc.bottom_left, bl, cc.bottom_right, br, cc.bottom_double_back,
                cc.bottom_double_edge);
}

}  // namespace rules
