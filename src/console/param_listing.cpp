// Writing the engine parameters and the last search's statistics.
#include "console/param_listing.h"

#include <cstdint>
#include <limits>

#include "console/text.h"
#include "engine/choose_move.h"
#include "engine/evaluation.h"
#include "engine/params.h"
#include "engine/transposition.h"

namespace console {

using engine::params;

namespace {

struct ListedParameter {
    const char* label;  // a label that starts with a comma shares the line before
    const int16_t* value;
};

// The listing's order, which is not the letters' order.
const ListedParameter LISTED[] = {
    {"\n/S: Short look-ahead stops @ IQ ", &params.short_lookahead},
    {"\n/K: Killer mode = ", &params.killer_on},
    {"\n/P: Deep-scan pref-moves = ", &params.deep_scan},
    {"\n/V: Varied play mode = ", &params.varied_play},
    {"\n/B: Opening book mode = ", &params.book_on},
    {"\n/D: End-game Database = ", &params.endgame_rules},
    {", /O: Eval rnd offset = ", &params.noise_level},
    {"\n/A: Bestline display = ", &params.best_line_length},
    {", /G: Doublegen = ", &params.double_gen},
    {"\n/C: Hash table depth = ", &params.hash_depth},
    {"\n/M: Man Value = ", &params.man_value},
    {", /N: King Value = ", &params.king_value},
    {"\n/F: fwd-prune = ", &params.forward_prune},
    {", /W: Window size = ", &params.window_size},
    {"\n/Z: Test search = ", &params.test_depth},
    {"\n/I:IQ level = ", &params.iq_level},
};

// The statistics are unsigned counts or a product past 32 bits; the listing
// writes signed 32-bit numbers, so larger values show as the largest.
int32_t listed_count(int64_t n) {
    constexpr int64_t top = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(n > top ? top : n);
}

}  // namespace

void show_parameters() {
    for (const ListedParameter& p : LISTED) put_text_int(p.label, *p.value);
    // A time past 16 bits (the + key reaches 999999) shows its low 16 bits.
    put_text_int(",  /T: Time per move = ",
                 static_cast<int16_t>(static_cast<uint16_t>(params.time_per_move)));
    put_text_number("\nLast = ",
                    listed_count(int64_t{engine::move_timing.search_ticks} * 100 / 182));
    put_text_number("/10 sec, ", listed_count(engine::eval_state.node_count));
    put_text_number(" nodes, ", listed_count(engine::trans_state.trans_hits));
    put_text_number(" Hits, ", listed_count(engine::trans_state.trans_misses));
    put_string(" Misses. ");
}

}  // namespace console
