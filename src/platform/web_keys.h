// Owns the translation of browser key events (KeyboardEvent.key and .code
// with the modifier state) into the PC keyboard codes of console_input
// (pc_keys.h), the same codes the window backend gives for the same keys.
#pragma once

#include <string_view>

#include "platform/pc_keys.h"

namespace platform::web_keys {

// Modifier bits as the page passes them.
constexpr int MOD_CTRL = 1;
constexpr int MOD_ALT = 2;
constexpr int MOD_ALT_GRAPH = 4;  // AltGr: types characters, not Alt keys

// The PC code of a key press: key is the event's key value ("F1", "a", "é",
// "ArrowUp"), code its physical key ("KeyA", "Numpad7"). The keypad keeps
// its two meanings: a digit when the browser reports one (NumLock on),
// otherwise the cursor key on the same key cap.
pc_keys::PcKey map_key(std::string_view key, std::string_view code, int modifiers);

}  // namespace platform::web_keys
