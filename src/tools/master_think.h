// `tavro think --engine master`: the master engine's search of one
// position and its line.
#pragma once

#include <cstdint>

#include "notation/fen.h"

namespace tools {

struct MasterThinkLimits {
    int depth = 0;            // 0: by the time
    int32_t time_ms = 0;      // the whole move's time
    int64_t table_bytes = 0;  // 0: the master engine's default
};

// Searches the position and prints "move M score S nodes N time T depth D
// seldepth SD line ...", or "move none (...)". Returns the exit status.
int think_with_master(const notation::FenPosition& position, const MasterThinkLimits& limits);

}  // namespace tools
