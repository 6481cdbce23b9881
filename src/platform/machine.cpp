// The emulated PC behind platform.h: video BIOS, video memory and VGA
// registers, ports, clock, keyboard, mouse driver, printer and memory budget.
#include "platform/machine.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/font.h"

namespace platform {

// Keeps the state of an emulated PC and answers the program's BIOS, port, keyboard and mouse calls
// from it. Output calls change the one global record under machine_mutex and bump
// machine_generation when the picture may differ. Input, clock and waiting calls go to the
// attached backend first, which may push keys, move the mouse or let time pass, and then read the
// record. The mutex is not recursive, so it is let go before the backend is called. reset_machine
// prepares a run, and call_program turns the ProgramExit thrown by check_exit into a status.
Machine machine;
std::mutex machine_mutex;
std::atomic<uint64_t> machine_generation{1};

namespace {

using Lock = std::lock_guard<std::mutex>;

// Stored with release and loaded with acquire, so a thread that sees the pointer also sees the
// backend it points to fully built.
std::atomic<Backend*> g_backend{nullptr};
// -1 while the program may run; otherwise the status its next platform call
// ends it with (request_exit, from the window backend's main thread).
std::atomic<int> g_exit_request{-1};
// The clock when no backend is attached (unit tests of the machine alone).
std::chrono::steady_clock::time_point g_clock_start = std::chrono::steady_clock::now();

constexpr uint16_t BEL_DIVISOR = 1331;     // about 896 Hz, the BIOS beep
constexpr int64_t BEL_LENGTH_US = 100000;  // a short beep

// Relaxed order is enough for the counter alone: the data it announces is guarded by
// machine_mutex.
void touch() {
    machine_generation.fetch_add(1, std::memory_order_relaxed);
}

// Throws on the program's own thread, so its stack unwinds normally up to call_program. The
// request is not cleared here: each later check throws again until reset_machine sets it back to
// -1.
void check_exit() {
    int status = g_exit_request.load(std::memory_order_relaxed);
    if (status >= 0) throw ProgramExit{status};
}

// Call it without the lock held: now_us runs backend code, and in the headless backend a clock
// read itself costs virtual time.
int64_t clock_us() {
    if (Backend* b = g_backend.load(std::memory_order_acquire)) return b->now_us();
    auto elapsed = std::chrono::steady_clock::now() - g_clock_start;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

void backend_relax() {
    if (Backend* b = g_backend.load(std::memory_order_acquire)) b->relax();
}

void notify_speaker(bool on, uint16_t divisor) {
    if (Backend* b = g_backend.load(std::memory_order_acquire)) b->speaker_changed(on, divisor);
}

// Sound needs both low bits of port 0x61, the timer gate and the speaker data line: 3 is on, 1 or
// 2 is off.
bool speaker_gate(uint8_t port61) {
    return (port61 & 3) == 3;
}

// Byte offset of pixel row y, byte column x in the interleaved mode 6 screen.
uint32_t mode6_offset(int x, int y) {
    // Even rows fill the first bank and odd rows the second. Row 8 starts at 4 * 80 = 320, row 9
    // at 320 + 8192 = 8512.
    return static_cast<uint32_t>((y / 2) * TEXT_COLUMNS + (y % 2) * BANK_OFFSET + x);
}

void clear_text_memory(Machine& m) {
    for (uint32_t i = 0; i < B800_SIZE; i += 2) {
        m.b800[i] = ' ';
        m.b800[i + 1] = 7;
    }
}

// Step 1 of a mode set: memory cleared as the BIOS clears it, cursor home,
// shadow grid blank.
void set_mode_locked(Machine& m, int mode) {
    // The caller holds machine_mutex. The teletype colour, the waiting keys and the mouse state
    // survive a mode change.
    m.mode = mode;
    if (mode == 3) {
        clear_text_memory(m);
    } else {
        std::memset(m.b800, 0, sizeof m.b800);
    }
    std::memset(m.planes, 0, sizeof m.planes);
    // Only mode 0x12 reloads the registers, so palette changes last until it is set again or the
    // machine is reset.
    if (mode == 0x12) m.vga = VgaRegisters();
    std::memset(m.shadow, ' ', sizeof m.shadow);
    m.cursor_column = 0;
    m.cursor_row = 0;
}

// Draws one character cell as the teletype does: the character byte in
// mode 3, an opaque glyph in the graphics modes.
void draw_cell(Machine& m, int column, int row, uint8_t ch) {
    if (m.mode == 3) {
        // Only the character byte is written; the attribute byte after it keeps the cell's
        // colours.
        m.b800[(row * TEXT_COLUMNS + column) * 2] = ch;
    } else if (m.mode == 6) {
        const uint8_t* glyph = &font::glyphs_8x8[ch * 8];
        for (int i = 0; i < 8; ++i) m.b800[mode6_offset(column, row * 8 + i)] = glyph[i];
    } else {
        const uint8_t* glyph = &font::glyphs_8x16[ch * 16];
        for (int i = 0; i < 16; ++i) {
            // Writes the planes directly, past the map mask and set/reset. Each bit of the colour
            // picks a plane: colour 4 puts the glyph in plane 2 and clears the same cell in the
            // other three, which makes the background black.
            uint32_t offset = static_cast<uint32_t>((row * 16 + i) * TEXT_COLUMNS + column);
            for (int p = 0; p < 4; ++p)
                m.planes[p][offset] = (m.teletype_colour >> p & 1) ? glyph[i] : 0;
        }
    }
    m.shadow[row][column] = ch;
}

// The BIOS scroll of the whole screen by one text row; the new bottom row
// is blank (attribute 7 in mode 3, colour 0 in the graphics modes).
void scroll_up(Machine& m) {
    int rows = text_rows_of(m.mode);
    if (m.mode == 3) {
        // Source and destination overlap, so this has to be memmove. A row is 160 bytes, 80 pairs
        // of character and attribute.
        std::memmove(m.b800, m.b800 + 160, static_cast<size_t>(160 * (rows - 1)));
        for (int c = 0; c < TEXT_COLUMNS; ++c) {
            m.b800[(rows - 1) * 160 + c * 2] = ' ';
            m.b800[(rows - 1) * 160 + c * 2 + 1] = 7;
        }
    } else if (m.mode == 6) {
        // Rows y and y + 8 have the same parity and so share a bank, 320 bytes apart. Going
        // downwards reads each row before it is overwritten.
        for (int y = 0; y < 200 - 8; ++y)
            std::memcpy(&m.b800[mode6_offset(0, y)], &m.b800[mode6_offset(0, y + 8)], 80);
        for (int y = 200 - 8; y < 200; ++y) std::memset(&m.b800[mode6_offset(0, y)], 0, 80);
    } else {
        // 1280 bytes are one text row of 16 pixel lines; 30 of them make up the 38400 bytes of a
        // plane.
        const size_t row_bytes = 16 * TEXT_COLUMNS;
        for (auto& plane : m.planes) {
            std::memmove(plane, plane + row_bytes, row_bytes * static_cast<size_t>(rows - 1));
            std::memset(plane + row_bytes * static_cast<size_t>(rows - 1), 0, row_bytes);
        }
    }
    // The shadow grid moves with the pixels, or a text dump would no longer match the screen.
    std::memmove(m.shadow[0], m.shadow[1], static_cast<size_t>(TEXT_COLUMNS * (rows - 1)));
    std::memset(m.shadow[rows - 1], ' ', TEXT_COLUMNS);
}

// The BIOS beep of BEL: the speaker at about 896 Hz for a moment, then back
// to what the program had programmed.
void bel_beep() {
    uint16_t divisor;
    bool was_on;
    {
        // Copies the program's speaker state in a scope of its own, so the lock is free again
        // before the backend is called.
        Lock lock(machine_mutex);
        divisor = machine.timer_divisor;
        was_on = speaker_gate(machine.port61);
    }
    notify_speaker(true, BEL_DIVISOR);
    int64_t end = clock_us() + BEL_LENGTH_US;
    // pause_until may come back early, so the clock decides when the beep is over, and an exit
    // request is noticed in between. With no backend the loop spins on the steady clock.
    while (clock_us() < end) {
        check_exit();
        if (Backend* b = g_backend.load(std::memory_order_acquire)) b->pause_until(end);
    }
    notify_speaker(was_on, divisor);
}

// In units of 1/70 microsecond a frame is exactly 1000000 long, so the frame arithmetic stays in
// whole numbers; the retrace begins at 900000.
constexpr int64_t RETRACE_PHASE = FRAME_US_NUM * 9 / 10;  // where in a frame the retrace begins

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers.

int64_t us_to_vertical_retrace(int64_t us) {
    // Multiplying by 70 before the remainder avoids the fraction in 1e6/70. At us = 0 the phase is
    // 0 and the result 900000 / 70 rounded up, 12858; rounding down would stop just short of the
    // retrace.
    const int64_t phase = (us * REFRESH_HZ) % FRAME_US_NUM;
    if (phase >= RETRACE_PHASE) return 0;
    return (RETRACE_PHASE - phase + REFRESH_HZ - 1) / REFRESH_HZ;
}

// Port 0x3DA: bit 3 during the last tenth of each 70 Hz frame, bit 0 during
// any blanking (that retrace, or the end of each 31.5 kHz scan line).
uint8_t input_status_at(int64_t us) {
    int64_t phase = (us * REFRESH_HZ) % FRAME_US_NUM;
    bool vertical = phase >= RETRACE_PHASE;
    // A line lasts 2000/63 microseconds, about 31.7. At us = 25 the phase is 1575, still in the
    // picture; at 26 it is 1638, blank.
    bool horizontal = (us * 63) % 2000 >= 1600;  // 31.5 kHz lines, a fifth blank
    return static_cast<uint8_t>((vertical ? 0x08 : 0) | (vertical || horizontal ? 0x01 : 0));
}

// The result lies after us, even when us is already inside a retrace: 0 gives 12858, and 12858
// gives 27143, the start in the following frame.
int64_t next_retrace_us(int64_t us) {
    // Frame n's retrace starts where n * 1e6 + 0.9e6 = us * 70, rounded up.
    const int64_t start_in_frame = RETRACE_PHASE;
    int64_t frame = (us * REFRESH_HZ - start_in_frame) / FRAME_US_NUM + 1;
    // Integer division rounds towards zero, so before the first retrace the line above yields
    // frame 1 instead of 0.
    if (us * REFRESH_HZ < start_in_frame) frame = 0;
    return (frame * FRAME_US_NUM + start_in_frame + REFRESH_HZ - 1) / REFRESH_HZ;
}

int64_t next_frame_us(int64_t us) {
    // Frame n begins where n * 1e6 = us * 70, rounded up.
    const int64_t frame = us * REFRESH_HZ / FRAME_US_NUM + 1;
    // From us = 0 this is 1000000 / 70 rounded up, 14286. A time exactly on a frame start gives
    // the next one.
    return (frame * FRAME_US_NUM + REFRESH_HZ - 1) / REFRESH_HZ;
}

int64_t next_tick_us(int64_t us) {
    return next_tick_multiple_us(us, 1);
}

// Finds the first time at which the tick count is a later multiple of period: with period 4, tick
// 5 leads to 8 and tick 8 to 12. A period of 0 counts as 1. The result is rounded up so that the
// target tick has been reached by then: tick 1 comes at 54926 microseconds, not 54925.
int64_t next_tick_multiple_us(int64_t us, uint32_t period) {
    const int64_t step = period == 0 ? 1 : period;
    const int64_t tick = us * 1193182 / (int64_t{65536} * 1000000);
    const int64_t target = (tick / step + 1) * step;
    return (target * (int64_t{65536} * 1000000) + 1193182 - 1) / 1193182;
}

int text_rows_of(int mode) {
    return mode == 0x12 ? 30 : 25;
}
int mouse_height_of(int mode) {
    return mode == 0x12 ? 480 : 200;
}

VgaRegisters::VgaRegisters() {
    for (int i = 0; i < 16; ++i) palette[i] = default_palette_register(i);
    for (int i = 0; i < 256; ++i) default_dac_colour(i, dac[i]);
}

uint8_t default_palette_register(int reg) {
    static const uint8_t table[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    return table[reg & 15];
}

// The 64 EGA colours the VGA BIOS loads: bits 0..2 the primary blue, green,
// red (42 each), bits 3..5 the secondary ones (21 each). Registers past 63
// repeat them (no palette register reaches them in the 16-colour mode).
void default_dac_colour(int reg, uint8_t rgb[3]) {
    // Register 20 (binary 010100) has primary red and secondary green set, which gives 42, 21, 0:
    // brown.
    int n = reg & 63;
    rgb[0] = static_cast<uint8_t>(42 * (n >> 2 & 1) + 21 * (n >> 5 & 1));
    rgb[1] = static_cast<uint8_t>(42 * (n >> 1 & 1) + 21 * (n >> 4 & 1));
    rgb[2] = static_cast<uint8_t>(42 * (n & 1) + 21 * (n >> 3 & 1));
}

// ---------------------------------------------------------------------------
// Backend seam.

void attach_backend(Backend* backend) {
    g_backend.store(backend, std::memory_order_release);
}

void notify_file_replaced(const char* path) {
    if (Backend* b = g_backend.load(std::memory_order_acquire)) b->file_replaced(path);
}

void request_exit(int status) {
    // A negative status becomes 0, since a negative value in g_exit_request means that no exit was
    // asked for.
    g_exit_request.store(status < 0 ? 0 : status, std::memory_order_relaxed);
}

void reset_machine(const Config& config) {
    Lock lock(machine_mutex);
    Machine& m = machine;
    set_mode_locked(m, 3);
    // Needed besides the mode set, because mode 3 leaves the VGA registers as they were.
    m.vga = VgaRegisters();
    m.teletype_colour = 15;
    m.mouse_present = false;
    m.pointer_level = 0;
    m.mouse_x = 320;
    m.mouse_y = 100;
    m.mouse_buttons = 0;
    m.keys.clear();
    m.port61 = 0;
    m.timer_divisor = 0;
    m.timer_access = 3;
    m.timer_high_next = false;
    m.timer_low = 0;
    // A file left open by an earlier run is closed here; the new path is opened when the first
    // character is printed.
    if (m.printer) std::fclose(m.printer);
    m.printer = nullptr;
    m.printer_path = config.printer;
    m.memory_budget = config.memory > 0 ? config.memory : default_memory_budget();
    // Without this, an exit request from an earlier run would end the next program at its first
    // checked call.
    g_exit_request.store(-1, std::memory_order_relaxed);
    g_clock_start = std::chrono::steady_clock::now();
    touch();
}

// Catches only ProgramExit; any other exception passes through to the caller.
int call_program(const std::function<int()>& program) {
    try {
        return program();
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

// ---------------------------------------------------------------------------
// Video BIOS.

void set_video_mode(int mode) {
    // Other modes are ignored: the screen, the cursor and the current mode stay as they are.
    if (mode != 3 && mode != 6 && mode != 0x12) return;
    Lock lock(machine_mutex);
    set_mode_locked(machine, mode);
    touch();
}

int video_mode() {
    Lock lock(machine_mutex);
    return machine.mode;
}

void set_cursor_position(int column, int row) {
    Lock lock(machine_mutex);
    // Stored without limits, so get_cursor_position returns what was given; teletype clamps it
    // before drawing.
    machine.cursor_column = column;
    machine.cursor_row = row;
    if (machine.mode == 3) touch();  // the text cursor is drawn
}

void get_cursor_position(int& column, int& row) {
    Lock lock(machine_mutex);
    column = machine.cursor_column;
    row = machine.cursor_row;
}

void teletype(uint8_t ch) {
    check_exit();
    // Comes before the lock because bel_beep takes the same mutex itself. BEL draws nothing and
    // leaves the cursor alone.
    if (ch == 7) {
        bel_beep();
        return;
    }
    Lock lock(machine_mutex);
    Machine& m = machine;
    int rows = text_rows_of(m.mode);
    int column = std::clamp(m.cursor_column, 0, TEXT_COLUMNS - 1);
    int row = std::clamp(m.cursor_row, 0, rows - 1);
    // Moves down one row and keeps the column; below the last row the screen scrolls and the
    // cursor stays on that row.
    auto line_feed = [&] {
        if (++row == rows) {
            scroll_up(m);
            row = rows - 1;
        }
    };
    switch (ch) {
        case 8:
            // Backspace only moves the cursor: it erases nothing and stops at column 0.
            if (column > 0) --column;
            break;
        case 10:
            line_feed();
            break;
        case 13:
            column = 0;
            break;
        default:
            draw_cell(m, column, row, ch);
            // The wrap happens right after column 79 is drawn, not at the next character. A
            // character in the bottom right cell therefore scrolls the screen at once.
            if (++column == TEXT_COLUMNS) {
                column = 0;
                line_feed();
            }
            break;
    }
    m.cursor_column = column;
    m.cursor_row = row;
    touch();
}

void set_teletype_colour(uint8_t colour) {
    Lock lock(machine_mutex);
    // One bit for each of the four planes. No touch, since only characters drawn later use the
    // colour.
    machine.teletype_colour = colour & 15;
}

void set_palette_register(int reg, int value) {
    Lock lock(machine_mutex);
    // Ignored outside mode 0x12; entering that mode loads the defaults, so colours have to be set
    // after the mode.
    if (machine.mode != 0x12 || reg < 0 || reg > 15) return;
    machine.vga.palette[reg] = static_cast<uint8_t>(value & 63);
    touch();
}

int read_palette_register(int reg) {
    Lock lock(machine_mutex);
    return machine.vga.palette[reg & 15];
}

void set_dac_register(int reg, int red, int green, int blue) {
    Lock lock(machine_mutex);
    if (machine.mode != 0x12 || reg < 0 || reg > 255) return;
    machine.vga.dac[reg][0] = static_cast<uint8_t>(red & 63);
    machine.vga.dac[reg][1] = static_cast<uint8_t>(green & 63);
    machine.vga.dac[reg][2] = static_cast<uint8_t>(blue & 63);
    touch();
}

const uint8_t* graphics_font() {
    return font::glyphs_8x16;
}

// ---------------------------------------------------------------------------
// Video memory.

void vram_write(uint32_t offset, uint8_t value) {
    Lock lock(machine_mutex);
    Machine& m = machine;
    if (m.mode == 0x12) {
        if (offset >= PLANE_SIZE) return;
        bool changed = false;
        for (int p = 0; p < 4; ++p) {
            // Planes whose map mask bit is 0 keep their byte.
            if (!(m.vga.map_mask >> p & 1)) continue;
            // A plane enabled for set/reset takes eight copies of its set_reset bit in place of
            // the value. With enable_set_reset 15 and set_reset 4, plane 2 gets 0xFF and the
            // others 0, whatever value is.
            uint8_t v = (m.vga.enable_set_reset >> p & 1)
                            ? ((m.vga.set_reset >> p & 1) ? 0xFF : 0x00)
                            : value;
            // Compares before storing, so rewriting the same picture does not count as a change.
            changed |= m.planes[p][offset] != v;
            m.planes[p][offset] = v;
        }
        if (changed) touch();
        return;
    }
    uint32_t size = m.mode == 6 ? MODE6_SIZE : B800_SIZE;
    if (offset >= size || m.b800[offset] == value) return;
    m.b800[offset] = value;
    touch();
}

uint8_t vram_read(uint32_t offset) {
    Lock lock(machine_mutex);
    const Machine& m = machine;
    // A read returns one plane, chosen by read_map, while a write can reach all four. Past the end
    // it gives 0xFF.
    if (m.mode == 0x12) return offset < PLANE_SIZE ? m.planes[m.vga.read_map & 3][offset] : 0xFF;
    uint32_t size = m.mode == 6 ? MODE6_SIZE : B800_SIZE;
    return offset < size ? m.b800[offset] : 0xFF;
}

// ---------------------------------------------------------------------------
// Ports.

void port_out(uint16_t port, uint8_t value) {
    // Filled in under the lock and used after it, so the backend gets a gate and divisor that
    // belong together and may call back into the machine.
    bool notify = false;
    bool on = false;
    uint16_t divisor = 0;
    {
        Lock lock(machine_mutex);
        Machine& m = machine;
        switch (port) {
            case 0x3C4:
                m.vga.sequencer_index = value;
                break;
            case 0x3C5:
                if (m.vga.sequencer_index == 2) m.vga.map_mask = value & 0x0F;
                break;
            case 0x3CE:
                m.vga.graphics_index = value;
                break;
            case 0x3CF:
                if (m.vga.graphics_index == 0) m.vga.set_reset = value & 0x0F;
                if (m.vga.graphics_index == 1) m.vga.enable_set_reset = value & 0x0F;
                if (m.vga.graphics_index == 4) m.vga.read_map = value & 3;
                break;
            case 0x43:
                // Channel 2 (bits 7-6 = 10); access bits 5-4: 0 is a latch
                // command, 1 low byte, 2 high byte, 3 low then high.
                if ((value >> 6) == 2 && ((value >> 4) & 3) != 0) {
                    // Choosing an access mode also drops a half-finished pair, so the next byte
                    // counts as the low one.
                    m.timer_access = (value >> 4) & 3;
                    m.timer_high_next = false;
                }
                break;
            case 0x42:
                if (m.timer_access == 1) {
                    m.timer_divisor = value;
                } else if (m.timer_access == 2) {
                    m.timer_divisor = static_cast<uint16_t>(value << 8);
                } else if (!m.timer_high_next) {
                    // The low byte is only kept aside, and the break skips the notification, so no
                    // tone sounds with half a divisor. With 0x33 and then 0x05 the divisor becomes
                    // 0x0533 = 1331.
                    m.timer_low = value;
                    m.timer_high_next = true;
                    break;
                } else {
                    m.timer_divisor = static_cast<uint16_t>(m.timer_low | value << 8);
                    m.timer_high_next = false;
                }
                notify = true;
                break;
            case 0x61:
                // Compares the gate before and after, so it must run before port61 is overwritten.
                // Changes to the other bits are stored without telling the backend.
                notify = speaker_gate(m.port61) != speaker_gate(value);
                m.port61 = value;
                break;
            default:
                break;
        }
        on = speaker_gate(m.port61);
        divisor = m.timer_divisor;
    }
    if (notify) notify_speaker(on, divisor);
}

void port_out_word(uint16_t port, uint16_t value) {
    // Low byte first: it selects the register and the high byte is its data. 0x0F02 to port 0x3C4
    // selects index 2 and then sets the map mask to 0x0F.
    port_out(port, static_cast<uint8_t>(value & 0xFF));
    port_out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

uint8_t port_in(uint16_t port) {
    if (port == 0x3DA) {
        // Reading the status register costs a little time, so a retrace
        // wait lets the host (or virtual time) move on.
        check_exit();
        // Handled before the lock is taken, because the backend may let time pass during the read.
        if (Backend* b = g_backend.load(std::memory_order_acquire)) return b->read_status_port();
        return input_status_at(clock_us());
    }
    Lock lock(machine_mutex);
    const Machine& m = machine;
    switch (port) {
        case 0x3C4:
            return m.vga.sequencer_index;
        case 0x3C5:
            return m.vga.sequencer_index == 2 ? m.vga.map_mask : 0;
        case 0x3CE:
            return m.vga.graphics_index;
        case 0x3CF:
            if (m.vga.graphics_index == 0) return m.vga.set_reset;
            if (m.vga.graphics_index == 1) return m.vga.enable_set_reset;
            if (m.vga.graphics_index == 4) return m.vga.read_map;
            return 0;
        case 0x61:
            return m.port61;
        default:
            return 0xFF;
    }
}

// ---------------------------------------------------------------------------
// Clock.

TickCache tick_cache;

namespace {
// Stores the tick count of a clock time in the cache.
uint32_t record_ticks(int64_t us) {
    // 1193182 / 65536 ticks per second; fits 64 bits for years of run time.
    tick_cache.ticks = static_cast<uint32_t>(us * 1193182 / (int64_t{65536} * 1000000));
    return tick_cache.ticks;
}
}  // namespace

int64_t clock_microseconds() {
    return clock_us();
}

uint32_t bios_ticks() {
    check_exit();
    return record_ticks(clock_us());
}

void relax() {
    check_exit();
    backend_relax();
}

void rest(uint32_t tick_period) {
    check_exit();
    // Without a backend this returns at once, so a caller must not count on time having passed.
    if (Backend* b = g_backend.load(std::memory_order_acquire)) b->rest(tick_period);
}

// ---------------------------------------------------------------------------
// Keyboard.

namespace {
// Takes one byte, so an extended key needs two calls: first the 0, then the scan code.
bool pop_key(uint8_t& ch) {
    Lock lock(machine_mutex);
    if (machine.keys.empty()) return false;
    ch = machine.keys.front();
    machine.keys.pop_front();
    return true;
}
}  // namespace

// Also brings the tick cache up to date: a computing program (the search)
// looks in here regularly.
bool console_input(uint8_t& ch) {
    check_exit();
    Backend* b = g_backend.load(std::memory_order_acquire);
    bool got = pop_key(ch);
    if (!got) {
        // Runs only when the queue is empty: this is where a backend may wait or hand over a key.
        // The second check and the second pop pick up an exit request or a key that arrived
        // meanwhile.
        if (b) b->idle_poll();
        check_exit();
        got = pop_key(ch);
    }
    // Uses poll_clock_us, not now_us: the headless backend then returns its clock as it stands,
    // without charging for a clock read.
    record_ticks(b ? b->poll_clock_us() : clock_us());
    return got;
}

void push_key(uint8_t ch) {
    Lock lock(machine_mutex);
    machine.keys.push_back(ch);
}

void push_extended_key(uint8_t scan) {
    Lock lock(machine_mutex);
    // Both bytes go in under one lock, so no other thread can slip a key between the 0 and its
    // scan code.
    machine.keys.push_back(0);
    machine.keys.push_back(scan);
}

bool key_waiting() {
    Lock lock(machine_mutex);
    return !machine.keys.empty();
}

// ---------------------------------------------------------------------------
// Mouse driver.

void set_mouse_present(bool present) {
    Lock lock(machine_mutex);
    machine.mouse_present = present;
    touch();
}

void set_mouse_state(int x, int y, int buttons) {
    Lock lock(machine_mutex);
    Machine& m = machine;
    x = std::clamp(x, 0, 639);
    // The range depends on the mode: up to 479 in mode 0x12, up to 199 otherwise.
    y = std::clamp(y, 0, mouse_height_of(m.mode) - 1);
    bool moved = x != m.mouse_x || y != m.mouse_y;
    m.mouse_x = x;
    m.mouse_y = y;
    m.mouse_buttons = buttons & 3;
    // Moving a hidden pointer changes nothing on the screen, and neither does a button.
    if (moved && m.pointer_level > 0) touch();
}

bool mouse_reset() {
    check_exit();
    Lock lock(machine_mutex);
    Machine& m = machine;
    if (!m.mouse_present) return false;
    if (m.pointer_level > 0) touch();
    m.pointer_level = 0;
    // The position may date from a taller mode: y = 400 from mode 0x12 becomes 199 in mode 6.
    m.mouse_y = std::min(m.mouse_y, mouse_height_of(m.mode) - 1);
    return true;
}

void mouse_show() {
    Lock lock(machine_mutex);
    Machine& m = machine;
    if (!m.mouse_present || m.pointer_level >= 1) return;
    // Hides nest: after two hides from level 1 the level is -1, and two shows are needed before
    // the pointer appears.
    if (++m.pointer_level == 1) touch();
}

void mouse_hide() {
    Lock lock(machine_mutex);
    Machine& m = machine;
    if (!m.mouse_present) return;
    // Tests the level before subtracting, so only the hide that really removes the pointer marks a
    // change.
    if (m.pointer_level-- == 1) touch();
}

int mouse_read(int& x, int& y) {
    check_exit();
    // Comes before the lock and before the position is read, so a mouse command the backend
    // applies now is seen by this same read.
    if (Backend* b = g_backend.load(std::memory_order_acquire)) b->mouse_polled();
    check_exit();
    Lock lock(machine_mutex);
    const Machine& m = machine;
    x = m.mouse_x;
    y = std::min(m.mouse_y, mouse_height_of(m.mode) - 1);
    // Without a mouse the position is still filled in, but no button is reported.
    return m.mouse_present ? m.mouse_buttons : 0;
}

// ---------------------------------------------------------------------------
// DOS odds and ends.

void printer_out(uint8_t ch) {
    Lock lock(machine_mutex);
    Machine& m = machine;
    // Appends, so earlier output in the file is kept. If opening fails, the character is dropped
    // and the next one tries again.
    if (!m.printer && !m.printer_path.empty()) m.printer = std::fopen(m.printer_path.c_str(), "ab");
    if (!m.printer) return;  // DOS would report the device; the Parts ignore it
    std::fputc(ch, m.printer);
    // Flushed after each character, so the text is in the file even if the run ends without
    // closing it.
    std::fflush(m.printer);
}

int32_t free_memory() {
    Lock lock(machine_mutex);
    // The budget is 64 bits wide and is limited to what the 32-bit result can hold.
    return static_cast<int32_t>(std::clamp<int64_t>(machine.memory_budget, 0, INT32_MAX));
}

int64_t default_memory_budget() {
    // 20 MB, 20971520 bytes; used when the configuration gives no positive amount.
    return int64_t{20} << 20;
}

}  // namespace platform
