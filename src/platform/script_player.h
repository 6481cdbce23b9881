// The key script's commands and the player that hands them to the program,
// shared by the headless backend (virtual clock) and the web page (real clock).
//
// The player keeps the rules of progress that headless.h describes: a key
// goes out at a keyboard poll that found nothing waiting, and the script
// then holds still until such a poll comes again; a mouse command is applied
// at a mouse read, one per read; outputs and finished waits are carried out
// at the next poll of either kind; a wait also runs out inside a busy wait,
// where the outputs right behind it are taken at once unless a key is still
// being taken in. The backend brings the clock (each call says what time it
// is) and the way outputs are written; what happens at the script's end and
// when it cannot go on is the backend's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::headless {

enum class Op { key, mouse, press, release, wait, screenshot, text_dump };

struct Item {
    Op op = Op::key;
    int line = 0;      // in the script file, for messages
    uint8_t code = 0;  // key: character, or scan code when extended
    bool extended = false;
    int x = 0, y = 0;   // mouse
    int button = 0;     // press, release: 1 left, 2 right
    int64_t ticks = 0;  // wait
    std::string path;   // screenshot, text_dump
};

struct Script {
    std::string name;  // file name, for messages
    std::vector<Item> items;
};

// Microseconds in n ticks of the PC timer (rounded up).
int64_t ticks_to_us(int64_t ticks);

// What one poll did with the script.
enum class Played {
    nothing,     // the script waits, or has ended: the poll goes by as usual
    key,         // a key was handed over (the poll takes it: no time passes)
    mouse,       // a mouse command was applied
    key_pending  // a mouse read while a handed key is not yet taken in
};

class ScriptPlayer {
   public:
    using WriteOutput = void (*)(const Item& item);  // a screenshot or text dump

    ScriptPlayer(Script script, WriteOutput write_output);

    // The program polled the keyboard and found nothing waiting (mouse_read
    // false), or read the mouse; now is the backend's clock in microseconds.
    Played poll(bool mouse_read, int64_t now);
    // The program waits busily (relax).
    void busy_wait(int64_t now);

    bool finished() const { return next_ >= script_.items.size(); }
    const Script& script() const { return script_; }
    size_t position() const { return next_; }                  // index of the next item
    const Item& head() const { return script_.items[next_]; }  // when not finished
    bool key_handed() const { return key_handed_; }
    int handed_line() const { return handed_line_; }  // the script line of that key
    bool waiting() const { return waiting_; }         // the head is a wait that has started
    int64_t wait_end() const { return wait_end_; }
    int64_t last_progress() const { return last_progress_; }  // when the script last moved on

   private:
    void carry_out_outputs(int64_t now);
    bool wait_done(const Item& item, int64_t now);
    void advance(int64_t now);
    void apply_mouse(const Item& item);

    Script script_;
    WriteOutput write_output_;
    size_t next_ = 0;
    bool waiting_ = false;
    int64_t wait_end_ = 0;
    int64_t last_progress_ = 0;
    bool key_handed_ = false;  // a key went out; hold until an empty keyboard poll
    int handed_line_ = 0;
    int mouse_x_ = 320, mouse_y_ = 100, buttons_ = 0;
};

}  // namespace platform::headless
