// The emulated PC's state, shared inside the platform layer by the machine
// (machine.cpp), the renderer (render.cpp) and the exit files (output.cpp).
//
// All of it lives in one global record, `machine`, guarded by one mutex: the
// window backend runs the program on a worker thread and renders, pushes keys
// and moves the mouse from its main thread. Every operation takes the lock for
// a few dozen instructions; none calls the backend while holding it (the
// backend may call back into push_key and friends).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

#include "platform/backend.h"

namespace platform {

constexpr int TEXT_COLUMNS = 80;
constexpr int MAX_TEXT_ROWS = 30;         // rows of the shadow grid (mode 0x12)
constexpr uint32_t B800_SIZE = 0x8000;    // text pages and the mode 6 screen
constexpr uint32_t MODE6_SIZE = 0x4000;   // two 8 KB banks, even and odd rows
constexpr uint32_t BANK_OFFSET = 0x2000;  // start of the odd-row bank in mode 6
constexpr uint32_t PLANE_SIZE = 38400;    // 640 x 480 / 8, per plane in mode 0x12
constexpr int FRAME_US_NUM = 1000000;     // one emulated refresh is 1e6/70 us
constexpr int REFRESH_HZ = 70;

// The VGA registers the program programs through ports and the BIOS's
// palette calls. A new set holds what a mode 0x12 set and a reset load.
struct VgaRegisters {
    VgaRegisters();  // loads the default palette and DAC

    uint8_t sequencer_index = 0;
    uint8_t map_mask = 0x0F;
    uint8_t graphics_index = 0;
    uint8_t set_reset = 0;
    uint8_t enable_set_reset = 0;
    uint8_t read_map = 0;
    uint8_t palette[16];  // attribute controller: colour -> DAC register
    uint8_t dac[256][3];  // 6-bit red, green, blue
};

struct Machine {
    int mode = 3;  // BIOS video mode: 3, 6 or 0x12

    // Video memory: segment B800 (modes 3 and 6) and the four planes of A000.
    uint8_t b800[B800_SIZE] = {};
    uint8_t planes[4][PLANE_SIZE] = {};

    VgaRegisters vga;

    // BIOS video state.
    int cursor_column = 0;  // as last given: rows may lie past the screen
    int cursor_row = 0;
    uint8_t teletype_colour = 15;
    // What each text cell last received from the teletype, for the text dump
    // of the graphics modes; scrolled with the screen, blanked by a mode set.
    uint8_t shadow[MAX_TEXT_ROWS][TEXT_COLUMNS] = {};

    // Mouse driver. `pointer_level` is the driver's show/hide count: 1 is
    // visible, reset sets 0, each hide subtracts one, a show adds one but
    // never above 1 (as the INT 33h driver does).
    bool mouse_present = false;
    int pointer_level = 0;
    int mouse_x = 320;
    int mouse_y = 100;
    int mouse_buttons = 0;

    // Keyboard: codes waiting for console_input; an extended key is a 0
    // followed by its scan code.
    std::deque<uint8_t> keys;

    // Timer channel 2 and the speaker gate.
    uint8_t port61 = 0;
    uint16_t timer_divisor = 0;    // 0 counts as 65536, as on the 8253
    int timer_access = 3;          // 1 low byte, 2 high byte, 3 low then high
    bool timer_high_next = false;  // in access mode 3: the next byte is the high one
    uint8_t timer_low = 0;

    // Printer: opened on the first character.
    std::string printer_path;
    FILE* printer = nullptr;

    int64_t memory_budget = 0;
};

extern Machine machine;
extern std::mutex machine_mutex;

// Bumped (under the lock) whenever something visible changes.
extern std::atomic<uint64_t> machine_generation;

// Microseconds from clock time us to the start of the next vertical retrace
// of port 0x3DA, 0 during one: a backend that sleeps in busy waits wakes
// before it, so a retrace wait still sees it.
int64_t us_to_vertical_retrace(int64_t us);

// Text rows and the mouse's pixel range of a mode.
int text_rows_of(int mode);
int mouse_height_of(int mode);

// The default palette registers and DAC of mode 0x12, as 6-bit values.
uint8_t default_palette_register(int reg);
void default_dac_colour(int reg, uint8_t rgb[3]);

// 6-bit DAC value to 8 bits.
inline uint32_t dac_to_rgb(const uint8_t rgb[3]) {
    auto c = [](uint8_t v) { return static_cast<uint32_t>(v & 63) * 255 / 63; };
    return 0xFF000000u | (c(rgb[0]) << 16) | (c(rgb[1]) << 8) | c(rgb[2]);
}

// Writes the character grid (80 x 30 bytes) of the current mode; the caller
// holds the lock.
void text_grid_locked(char* out, int& columns, int& rows);

}  // namespace platform
