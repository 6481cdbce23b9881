// The headless backend: no window and no sound; input from a key script,
// time from a virtual clock, so a scripted run is fast and repeatable.
//
// Script format, one command a line; a line whose first non-blank character
// is '#' is a comment, and in every command but `text` a word starting with
// '#' ends the line (so the '#' key is named `hash`, or given by `text #`):
//   key NAME ...       keys, each handed to one keyboard poll
//   text STRING        the rest of the line after one blank, a key per character
//   wait TICKS         holds the script until that many ticks have passed
//   mouse X Y          moves the mouse (pixels of the current mode)
//   press left|right   presses a button
//   release left|right releases it
//   click X Y          mouse X Y, press left, release left
//   screenshot FILE    writes the screen as a PNG at that point
//   textdump FILE      writes the character grid at that point
// (a script of the web page may leave out either FILE: the page shows it)
// Key names: one printable character; space enter esc tab backspace hash;
// f1..f10; up down left right home end pgup pgdn ins del; kp1..kp9 (the
// keypad with NumLock off); ctrl-a..ctrl-z. Longer names ignore case.
//
// Progress: a key is handed over when the program polls the keyboard and
// finds nothing waiting (an extended key takes two polls: 0, then its scan
// code). After a key the script holds still until a keyboard poll finds
// nothing again, so the program has taken the key in before anything else
// happens. A mouse command is applied at a mouse read, one per read, so each
// is seen; `screenshot`, `textdump` and finished waits are carried out at the
// next poll of either kind. A wait also runs out inside a busy wait of the
// program (relax), and the screenshots and text dumps right behind it are
// then taken at once, unless a key is still being taken in. When the script
// is exhausted, that next poll ends the program with ProgramExit{0}.
//
// A script the program cannot take ends with one line on stderr naming the
// script line, and ProgramExit{3}: when the script has not moved on for ten
// minutes of virtual time, and sooner, after a minute, when a key waits (at
// the head of the script, or handed over and not yet taken) while the
// program reads only the mouse (the pull-down menu, a wait for the buttons
// to be released), which nothing but a mouse command can end. Keys the
// search reads and drops while the computer thinks are taken, so they never
// count. When the script is exhausted and the program stops polling for ten
// minutes, the line says so and the program ends with status 0.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/script_player.h"

namespace platform::headless {

// Virtual time, in microseconds, that each kind of waiting costs.
constexpr int64_t IDLE_POLL_US = 1000;  // a keyboard poll that finds nothing
constexpr int64_t CLOCK_READ_US = 5;    // a read of the clock (bios_ticks, port 0x3DA)
constexpr int64_t RELAX_US = 100;       // relax(), and each read of port 0x3DA
constexpr int64_t MOUSE_READ_US = 20;   // a mouse read
constexpr int64_t WATCHDOG_US = int64_t{10} * 60 * 1000000;  // ten virtual minutes
constexpr int64_t KEY_UNREAD_US = int64_t{60} * 1000000;     // a key waiting, the mouse read
constexpr int STUCK_STATUS = 3;                              // a script the program cannot take

// Looks a key name up; false when there is no such name.
bool parse_key_name(const std::string& name, uint8_t& code, bool& extended);

// Parses script text; on failure error is "NAME:LINE: what is wrong". With
// page_outputs (the web page), `screenshot` and `textdump` may leave out the
// file: the page then shows the picture or the grid.
bool parse_script(const std::string& text, const std::string& name, Script& script,
                  std::string& error, bool page_outputs = false);
bool load_script(const std::string& path, Script& script, std::string& error,
                 bool page_outputs = false);

class HeadlessBackend final : public Backend {
   public:
    explicit HeadlessBackend(Script script);

    int64_t now_us() override;
    int64_t poll_clock_us() override { return clock_; }
    void idle_poll() override;
    void relax() override;
    void mouse_polled() override;
    void speaker_changed(bool, uint16_t) override {}

    int64_t virtual_us() const { return clock_; }
    size_t position() const { return player_.position(); }  // index of the next script item
    bool exhausted() const { return player_.finished(); }

   private:
    void step(bool mouse_read);
    static void write_output(const Item& item);
    void watchdog();
    void check_key_unread();
    [[noreturn]] void end_program();
    [[noreturn]] void end_stuck(int line, const char* what);

    ScriptPlayer player_;
    int64_t clock_ = 0;
    int64_t last_key_poll_ = 0;  // virtual time of the last keyboard poll
};

}  // namespace platform::headless
