// Setting up the engine, the book and the trace listing for a tool.
#include "tools/tool_engine.h"

#include "book/engine_book.h"
#include "console/trace_listing.h"
#include "engine/standalone.h"

namespace tools {

void prepare_tool_engine(int32_t table_bytes) {
    engine::prepare_standalone(table_bytes);
    console::trace_options.wait_for_space = 0;
    console::trace_options.echo_stderr = 1;
    console::install_fault_reports();
    book::install_engine_book();
}

}  // namespace tools
