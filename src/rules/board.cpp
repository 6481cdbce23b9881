// The board state and the variant (set-up comes with the rules).
#include "rules/board.h"

namespace rules {

Variant variant;
BoardState board;

}  // namespace rules
