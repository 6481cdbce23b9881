// The engine as the command-line tools set it up.
#pragma once

#include <cstdint>

namespace tools {

// prepare_standalone(table_bytes), the opening book for the moves that ask
// it, and the trace listing of internal errors, which waits for no key and
// echoes to the standard error stream.
void prepare_tool_engine(int32_t table_bytes);

}  // namespace tools
