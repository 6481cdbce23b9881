// The debug check that the board, the piece lists, the piece counts and the
// occupancy bits describe one position, asserted around make and unmake.
#pragma once

#include <cassert>

namespace rules {

// True when every piece on the board stands in its side's list with its
// index kept for its cell, every live list entry names a cell holding a
// piece of that side, the counts per code match the board, and the
// occupancy bits hold exactly the pieces and kings on the board. The totals
// and the list codes are left out: make and unmake never keep them.
bool position_agrees();

// The asserts of make and unmake: a step taken from a position whose parts
// agree leaves them agreeing. A position made to disagree beforehand (the
// fault reports' tests do it on purpose) is not checked, so the fault paths
// stay the program's own. Nothing is left of it where asserts are off.
struct AgreementCheck {
#ifdef NDEBUG
    void verify() const {}
#else
    bool before = position_agrees();
    void verify() const {
        assert(!before || position_agrees());
    }
#endif
};

}  // namespace rules
