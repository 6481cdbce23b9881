// The seam between the emulated machine (machine.cpp) and the backends that
// show it (the window, the web page, the headless machine): what a backend
// feeds in (keys, mouse, time) and what it reads out (the picture, the
// speaker, the exit files).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform.h"

namespace platform {

// One rendered picture of the emulated screen, 0xAARRGGBB pixels, row by row.
// Text mode renders 640x400 (8x16 cells), mode 6 640x200, mode 0x12 640x480.
// The mouse pointer is drawn in when it is visible.
struct Frame {
    int width = 0;
    int height = 0;
    uint32_t pixels[640 * 480];
};

// The emulated display's status port 0x3DA at a clock time: bit 3 during the
// vertical retrace of a 70 Hz refresh, bit 0 during any blanking.
uint8_t input_status_at(int64_t us);
// The first clock time after us at which the retrace bit rises.
int64_t next_retrace_us(int64_t us);
// The first clock time after us at which a new frame begins (the retrace bit
// falls).
int64_t next_frame_us(int64_t us);
// The first clock time after us at which the tick count has moved on.
int64_t next_tick_us(int64_t us);
// The first clock time after us at which the tick count reaches a multiple
// of period (1 or more).
int64_t next_tick_multiple_us(int64_t us, uint32_t period);

// A rectangle of a frame, in its pixels; empty when width or height is 0.
struct FrameArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
FrameArea unite(const FrameArea& a, const FrameArea& b);

// The screen a window last showed, so the next picture need only draw what
// changed since.
struct RenderCache;
struct RenderCacheDeleter {
    void operator()(RenderCache* cache) const;
};
using RenderCachePtr = std::unique_ptr<RenderCache, RenderCacheDeleter>;
RenderCachePtr make_render_cache();

// The changed area as a few bands of rows, for a picture that redraws only
// those: a step of a border at the screen's edges changes a band at the top
// and one at the bottom, not the whole frame between them.
struct FrameAreas {
    static constexpr int MOST = 8;
    FrameArea parts[MOST];
    int count = 0;
    // An area whose rows touch or overlap the last part's joins it, as does
    // any once the list is full; the others are parts of their own.
    void add(const FrameArea& area);
};

// Brings a frame that showed the cache's screen up to the screen now and
// returns the area that changed (empty when nothing did), and in parts its
// bands. Window thread.
FrameArea render_changes(Frame& frame, RenderCache& cache, FrameAreas* parts = nullptr);

// A keyboard poll that follows this many clock reads without a pause comes
// from a program at work (the search reads the clock at every node and polls
// every hundred reads), which an idle wait must not slow down. The window
// and the web page both tell a working program from a waiting one by it.
constexpr uint32_t BUSY_CLOCK_READS = 50;

inline bool program_at_work(uint32_t clock_reads, bool paused) {
    return clock_reads >= BUSY_CLOCK_READS && !paused;
}

// Sleeps end this much after the tick or retrace edge they wait for, so the
// read that follows is surely past it.
constexpr int64_t EDGE_MARGIN_US = 20;
// The wait of a keyboard poll right after the program drew or paused: it may
// be animating at its own pace, so the poll only yields.
constexpr int64_t YIELD_US = 1000;
// The longest sleep of a program that waits for a key alone (a safety net:
// input wakes it at once).
constexpr int64_t KEY_WAIT_US = 1000000;

// When a waiting program's keyboard poll at clock time now should look
// again: at once after it drew or paused, after the next tick when it reads
// the clock, else when input comes. The window and the web page both sleep
// until then.
inline int64_t idle_poll_wake_us(int64_t now, bool paused, bool drew, uint32_t clock_reads) {
    if (paused || drew) return now + YIELD_US;
    if (clock_reads > 0) return next_tick_us(now) + EDGE_MARGIN_US;
    return now + KEY_WAIT_US;
}

// What the emulated machine needs from the backend that runs it. Only the
// machine calls these; game code never sees them.
struct Backend {
    virtual ~Backend() = default;
    // Microseconds since the program started, on the backend's clock
    // (monotonic real time, or virtual time when headless).
    virtual int64_t now_us() = 0;
    // The same clock for the tick cache at a keyboard poll; not one of the
    // program's clock reads, so it costs no virtual time.
    virtual int64_t poll_clock_us() { return now_us(); }
    // A keyboard poll found nothing: wait up to a millisecond (or let that
    // much virtual time pass) and pick up pending host events.
    virtual void idle_poll() = 0;
    // A busy wait is spinning: a shorter pause (well under a millisecond:
    // every read of port 0x3DA calls it too, and a retrace lasts 1.4 ms).
    virtual void relax() = 0;
    // Called on every mouse read so scripted mouse events can be consumed.
    virtual void mouse_polled() {}
    // A read of the status port 0x3DA: its value now. A backend on real time
    // may then let time pass until the value can next change, which a busy
    // retrace wait cannot tell from a slow port.
    virtual uint8_t read_status_port() {
        relax();
        return input_status_at(now_us());
    }
    // A busy wait for the clock to reach us (the BIOS beep): one pause of it.
    virtual void pause_until(int64_t us) {
        (void)us;
        relax();
    }
    // A waiting loop has nothing to do until input or the next multiple of
    // tick_period ticks (platform::rest). A backend that sleeps in its
    // keyboard polls anyway need do nothing.
    virtual void rest(uint32_t tick_period) { (void)tick_period; }
    // Speaker state changed: gate on/off and the timer divisor (0 stands for
    // 65536, as on the 8253). Called when the gate changes and whenever a
    // divisor is loaded.
    virtual void speaker_changed(bool on, uint16_t divisor) = 0;
    // A whole file was replaced (replace_file succeeded): a backend whose
    // storage must be told (the browser's) stores it.
    virtual void file_replaced(const char* /*path*/) {}
};

// The machine's side of the seam, used by the backends. The backend's
// methods are called from the program's thread only, never with the
// machine's lock held, so they may call push_key and the others below.
void attach_backend(Backend* backend);  // nullptr detaches
void reset_machine(const Config& config);

// Calls program() and returns its status, or that of the ProgramExit it threw.
int call_program(const std::function<int()>& program);

// Thread-safe: the program's next platform call (keyboard poll, clock, mouse
// read, relax, rest, status port, teletype) throws ProgramExit{status}, wherever the
// program is. This is how closing the window ends it. reset_machine clears it.
void request_exit(int status);

// Called by the file operations after a file was replaced; passes it on to
// the attached backend.
void notify_file_replaced(const char* path);

// Writes the --screenshot and --text-dump files of the configuration (those
// not empty); a failure is reported in one line on stderr and gives false.
// run() calls it once the program has ended, whatever the backend, so the
// backends need not (but for the window's forced exit).
bool write_exit_files(const Config& config);

// Before any play: false, with the error, when a --screenshot or --text-dump
// file could not be written at the end (its folder is missing or not
// writable, or the name is a folder or a file that may not be written).
bool check_exit_files(const Config& config, std::string& error);

// Input from the host, in the codes of console_input: a character (1..255),
// or 0 followed by a scan code for an extended key. All of these, render and
// screen_generation are safe to call from another thread than the program's.
void push_key(uint8_t ch);
void push_extended_key(uint8_t scan);
bool key_waiting();
void set_mouse_present(bool present);
void set_mouse_state(int x, int y, int buttons);  // pixel position of the current mode

// Output to the host.
void render(Frame& frame);     // the picture now
uint64_t screen_generation();  // changes whenever the picture may have
bool write_screenshot(const std::string& path, std::string& error);  // PNG
bool write_text_dump(const std::string& path, std::string& error);
std::string text_dump();                             // what write_text_dump writes
void text_grid(char* out, int& columns, int& rows);  // out: 80 x 30 bytes

}  // namespace platform
