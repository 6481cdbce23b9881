// Every record of the engine put back as the program starts, for tests and
// tools that search one position after another in one process.
#pragma once

namespace engine {

// The parameters and switches, the move timing's, the search's, the root
// control's and the evaluation's records, the search's and the book's hooks
// (none, and the keyboard watched), the table's counters and the generator
// (seed 1); the leaf's own tables are built anew
// by every search. What start-up builds or reserves once is kept: the hash
// keys, the noise table and the transposition table's block
// (prepare_standalone does that part outside the program).
void reset_state();

}  // namespace engine
