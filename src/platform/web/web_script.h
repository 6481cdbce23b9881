// The key script of a ?script= page: the headless backend's script language,
// played by the shared script player against the web backend on the real
// clock (a wait counts real ticks).
//
// `textdump` and `screenshot` without a file fill the page's
// <pre id="textdump"> and <img id="screenshot">.
#pragma once

#include "platform/script_player.h"

namespace platform::web {

// An output with a file goes to the file, as headless; without one, to the
// page. A failure is reported on the console and the script goes on.
void write_page_output(const headless::Item& item);

}  // namespace platform::web
