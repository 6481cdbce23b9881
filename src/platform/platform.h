// The emulated PC: the only door from the game to the display, keyboard,
// mouse, clock, speaker, printer and memory budget.
//
// Game code calls these operations exactly where the original program called
// the BIOS, DOS, the mouse driver or a hardware port. Three backends sit
// behind them: a real SDL2 window with sound, the web page's canvas in the
// browser build, and a headless machine driven by a key script on virtual
// time. Nothing here includes SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// ---------------------------------------------------------------------------
// Program end. Closing the window, the end of a headless script, and the
// program's own exits all unwind to the backend's run loop as this exception,
// so files asked for at exit are still written and tests can run the program
// in-process.
struct ProgramExit {
    int status;
};

// Ends the program at once with the given exit status (throws ProgramExit).
[[noreturn]] void exit_program(int status);

// ---------------------------------------------------------------------------
// Video BIOS (interrupt 0x10).

// Function 0: mode 3 (80x25 text), 6 (640x200 two colours) or 0x12 (640x480
// sixteen colours). Clears video memory, homes the cursor; in 0x12 resets the
// palette registers and the DAC to the VGA defaults and the plane registers to
// map mask 0x0F, set/reset 0, enable set/reset 0. Any other mode is ignored.
void set_video_mode(int mode);
int video_mode();

// Function 2 / 3: the cursor of display page 0, zero-based column and row.
// Rows past the screen are stored as given; teletype output clamps them.
void set_cursor_position(int column, int row);
void get_cursor_position(int& column, int& row);

// Function 0x0E: teletype output of one character. BEL sounds a short beep,
// BS steps left (not past column 0), LF moves down a row, CR goes to column 0;
// any other code is drawn at the cursor, which then advances, wrapping at
// column 80 and scrolling the screen up at the last row. In mode 3 only the
// character byte is written (the cell keeps its attribute). In the graphics
// modes the glyph (8x16 in 0x12, 8x8 in mode 6) is drawn on an opaque black
// cell in the teletype colour (mode 6: always white).
void teletype(uint8_t ch);

// The foreground colour every later teletype call takes (the BIOS register
// block that the palette-read call of function 0x10/7 leaves it in).
void set_teletype_colour(uint8_t colour);

// Function 0x10, subfunctions 0, 7 and 0x10. Only effective in mode 0x12.
void set_palette_register(int reg, int value);
int read_palette_register(int reg);
void set_dac_register(int reg, int red, int green, int blue);

// The graphics font the BIOS points to after a mode switch (interrupt vector
// 0x43): in mode 0x12 the 8x16 code page 437 font, 16 bytes per character,
// bit 7 the leftmost pixel. In the other modes the 8x16 font as well, so the
// pointer is always valid.
const uint8_t* graphics_font();

// ---------------------------------------------------------------------------
// Video memory. The offset is from the start of the current mode's segment:
// B800 in modes 3 and 6, A000 in mode 0x12. In 0x12 a write goes through the
// plane logic: every plane enabled in the sequencer map mask receives the
// byte, or, where its bit of enable set/reset is set, 0x00 or 0xFF by its bit
// of set/reset. A read returns the plane chosen by the graphics controller's
// read map select (index 4). Offsets outside the mode's memory are ignored.
void vram_write(uint32_t offset, uint8_t value);
uint8_t vram_read(uint32_t offset);

// ---------------------------------------------------------------------------
// I/O ports: 0x3C4/0x3C5 sequencer (index 2 map mask), 0x3CE/0x3CF graphics
// controller (index 0 set/reset, 1 enable set/reset, 4 read map select),
// 0x3DA input status (bit 3 set during the vertical retrace of an emulated
// 70 Hz refresh; reading it may take a little time), 0x42/0x43 timer
// channel 2, 0x61 speaker control (bits 0 and 1 gate the tone).
// A word write sends the low byte to the port and the high byte to port + 1.
void port_out(uint16_t port, uint8_t value);
void port_out_word(uint16_t port, uint16_t value);
uint8_t port_in(uint16_t port);

// ---------------------------------------------------------------------------
// Clock: the BIOS tick count, 1193182 / 65536 ticks per second from a
// monotonic source, starting near 0 at program start. It never wraps at
// midnight. Cheap enough to read at every interior node of the search.
uint32_t bios_ticks();

// The monotonic clock behind the ticks, in microseconds from program start
// (virtual time on the headless backend): for the command-line tools that
// time a move to the millisecond.
int64_t clock_microseconds();

// The tick count as the last bios_ticks or keyboard poll found it (a poll
// records it without counting as a clock read), and how often it was read
// (the window backend tells a computing program from a waiting one by its
// clock reads). One load and one add: the search reads the clock at every
// interior node and polls the keyboard every 101st time, so the count it
// sees is never older than one poll. The program's thread only.
struct TickCache {
    uint32_t ticks = 0;
    uint32_t reads = 0;
};
extern TickCache tick_cache;

inline uint32_t recent_ticks() {
    ++tick_cache.reads;
    return tick_cache.ticks;
}

// Called inside busy waits (tick waits, retrace waits): lets the host sleep
// or lets virtual time pass. Never changes what the program does.
void relax();

// Called by a waiting loop between its polls when it has nothing to do until
// a key, a mouse change or the tick count reaching the next multiple of
// tick_period (a blink that changes every few ticks): a backend on real time
// may sleep until the first of those, the others go on at once. It reads no
// clock and never changes what the program sees.
void rest(uint32_t tick_period);

// ---------------------------------------------------------------------------
// Keyboard (DOS direct console input, function 6 with DL = 0xFF).
// Returns false when no key is waiting (after waiting up to one millisecond,
// so a waiting program is idle). Otherwise returns true with the character
// code in ch; for an extended key ch is 0 and the next call returns true with
// its scan code. No echo; CTRL-C is an ordinary key (3).
bool console_input(uint8_t& ch);

// ---------------------------------------------------------------------------
// Mouse driver (interrupt 0x33).
bool mouse_reset();  // function 0: true when a mouse is present; hides it
void mouse_show();   // function 1: count += 1 (visible when count reaches 1)
void mouse_hide();   // function 2: count -= 1
// Function 3: returns the button bits (1 left, 2 right) and the position in
// the pixel coordinates of the current mode (x 0..639, y 0..199 or 0..479).
int mouse_read(int& x, int& y);

// ---------------------------------------------------------------------------
// DOS odds and ends.
void printer_out(uint8_t ch);  // standard printer, one character
int32_t free_memory();         // the configured memory budget in bytes

// ---------------------------------------------------------------------------
// Set-up, used by the program's entry only.

struct Config {
    bool headless = false;
    std::string script;      // headless: key script
    std::string screenshot;  // PNG written when the program ends
    std::string text_dump;   // character grid written when the program ends
    std::string printer = "tavro-printer.txt";
    int scale = 0;       // window scale, 0 = choose
    int64_t memory = 0;  // budget in bytes; 0 = the default
};

int64_t default_memory_budget();

// Runs program() on the configured backend and returns the exit status.
// Errors that stop the backend from starting (no display, unreadable script,
// a --screenshot or --text-dump that could not be written) are put into
// error and give status 2 without running the program. An exit file whose
// write fails at the end turns a status 0 into 2.
int run(const Config& config, const std::function<int()>& program, std::string& error);

}  // namespace platform
