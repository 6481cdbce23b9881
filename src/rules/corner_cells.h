// The reference cells near the four corners that the fast evaluation looks
// at, derived from the geometry by setup_board.
#pragma once

namespace rules {

// Fills board.corners for the current variant and geometry.
void compute_corner_cells();

}  // namespace rules
