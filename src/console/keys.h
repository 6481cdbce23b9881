// The key codes the program reads from the keyboard: the character for an
// ordinary key or a control key, the scan code for a function key.
#pragma once

#include <cstdint>

namespace console::keys {

constexpr int16_t CTRL_B = 2;
constexpr int16_t CTRL_C = 3;
constexpr int16_t CTRL_F = 6;
constexpr int16_t ENTER = 13;
constexpr int16_t ESC = 27;
constexpr int16_t SPACE = 32;
constexpr int16_t F1 = 59;
constexpr int16_t F2 = 60;
constexpr int16_t F3 = 61;
constexpr int16_t F4 = 62;
constexpr int16_t F5 = 63;
constexpr int16_t F6 = 64;
constexpr int16_t F10 = 68;

}  // namespace console::keys
