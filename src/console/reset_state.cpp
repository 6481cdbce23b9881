// The console's records back to their start values.
#include "console/reset_state.h"

#include "console/file_access.h"
#include "console/listing.h"
#include "console/text.h"
#include "console/trace_listing.h"

namespace console {

void reset_state() {
    channel = OutputChannel{};
    text = TextPosition{};
    keyboard = KeyboardState{};
    files = FileStatus{};
    listing = ListingState{};
    trace_options = TraceOptions{};
}

}  // namespace console
