// Owns the page's key and mouse events on their way into the emulated
// keyboard and mouse. A button change waits until the program has read the
// mouse since the previous one, so a quick click is never lost between two
// reads; after a moment it goes in anyway.
#pragma once

#include <cstdint>

namespace platform::web {
class WebHost;
}

namespace platform::web_input {

// Hands on the button changes the program has had time to see.
void flush_mouse(web::WebHost& host);

// When a button change held back now goes in anyway (INT64_MAX when none
// is held back): a sleeping program must be woken then.
int64_t held_change_due_us();

}  // namespace platform::web_input
