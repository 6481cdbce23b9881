// The engine set up without the interactive program: for the command-line
// analysis, the benchmarks and the tests. It does what start-up does for the
// engine (the seed-1 tables, a transposition table) and loads positions.
#pragma once

#include <cstdint>

#include "notation/fen.h"

namespace engine {

// Seeds the generator with 1, builds the hash keys and the noise table, and
// gives the transposition table a block of about table_bytes (reserved once,
// at the first call; 0 leaves the table without memory).
void prepare_standalone(int32_t table_bytes);

// Lays out an empty board of the given size (parity 0, Normal rules unless
// rule_mode says otherwise) and places the FEN position on it.
notation::FenError load_position(const char* fen, int16_t width = 8, int16_t height = 8,
                                 int16_t rule_mode = 0);

// Forgets everything one search leaves for the next (killers, the previous
// root result, the display state), as if the program had just started.
void reset_engine_state();

// One fixed-depth search of the current position (no clock, no keys): the
// root result is in search_state.frames[1].
void search_fixed(int16_t iq_level);

}  // namespace engine
