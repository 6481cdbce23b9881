// The letter-keyed engine parameters and their defaults; every part of the
// engine reads them by name. Also the bounds within which the engine can
// search with them.
#pragma once

#include <cstdint>

namespace engine {

struct EngineParams {
    int16_t best_line_length = 15;  // A: columns of the best line kept and shown
    int16_t book_on = 1;            // B: 0 = never consult the opening book
    int16_t hash_depth = 22;        // C: depth units left for the table to be used; 0 off
    int16_t endgame_rules = 1;      // D: two kings against one piece rule
    int16_t forward_prune = 1;      // F: 1 standard play, 0 problem solving
    int16_t double_gen = 0;         // G: odd = generate interior move lists twice
    int16_t iq_level = 20;          // I: depth limit in depth units
    int16_t killer_on = 1;          // K: killer move ordering
    int16_t man_value = 1220;       // M: material value of a man
    int16_t king_value = 1600;      // N: material value of a king
    int16_t noise_level = 7;        // O: random offset of leaf scores
    int16_t deep_scan = 1;          // P: later root moves get less depth
    int16_t short_lookahead = 30;   // S: pre-search above this many units left
    int32_t time_per_move = 10;     // T: seconds per move; 0 = fixed depth
    int16_t varied_play = 1;        // V: exactly 1 = random 0..3 on each root move
    int16_t window_size = 550;      // W: half-width of the root window; 0 off
    int16_t test_depth = 0;         // Z: fixed iterations up to this depth

    bool operator==(const EngineParams&) const = default;
};

// The game's parameters: game_context's (engine/search_context.h).
extern EngineParams& params;

// The best line is kept in a table of 15 columns.
constexpr int16_t MAX_BEST_LINE_LENGTH = 15;
// A fixed-depth search (time per move 0) at several thousand units runs
// straight into the search's 60-ply limit, which ends the program. With
// forward pruning a quiet ply costs at least 9 units, so 300 keeps a line
// to about 34 quiet plies and leaves the rest to captures; timed searches
// stop their iterations near 250 anyway.
constexpr int16_t MAX_IQ_LEVEL = 300;

// The value the editor and the parameter test store for letter (either
// case): A at most 15, I within 0..300, T not negative (0, a fixed depth);
// every other letter keeps the value as given.
int16_t bounded_parameter(int16_t letter, int16_t value);

// The values bounded_parameter keeps for letter, in words for a message
// ("at most 15", "0 to 300", "0 or more"); "" for a letter it leaves alone.
const char* bounded_range(int16_t letter);

}  // namespace engine
