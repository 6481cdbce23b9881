// `tavro match --merge FILE...`: the results of a match's shards as one run.
#pragma once

#include "tools/match_options.h"

namespace tools {

// Reads and checks the shards named in o.merge, then counts their games in
// the order of the match and prints what the whole run prints at its end,
// writing their PDN to o.pdn when given. Where the whole run's SPRT would
// have stopped, the merge stops too: its output is the whole run's, and
// stderr names the games the shards played beyond and their score.
// Returns the whole run's status, or 2 when the shards are not one whole
// match (after one line on stderr).
int merge_shards(const MatchOptions& given);

}  // namespace tools
