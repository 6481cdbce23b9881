// Owns the key script of a ?script= page: the headless backend's script
// language played against the web backend on the real clock.
//
// It keeps the headless backend's rules of progress: a key goes out at a
// keyboard poll that found nothing waiting, and the script then holds still
// until such a poll comes again; a mouse command is applied at a mouse read,
// one per read; a wait counts real ticks and also runs out inside a busy wait,
// where the outputs right behind it are taken at once. `textdump` and
// `screenshot` without a file fill the page's <pre id="textdump"> and
// <img id="screenshot">.
#pragma once

#include <cstdint>

#include "screen/platform/headless.h"

namespace platform::web {

class ScriptPlayer {
public:
    explicit ScriptPlayer(headless::Script script);

    // The program's keyboard poll found nothing waiting (now in clock us).
    void keyboard_poll(int64_t now);
    void mouse_read(int64_t now);
    void busy_wait(int64_t now);
    bool finished() const { return next_ >= script_.items.size(); }

private:
    void step(bool mouse_read, int64_t now);
    void carry_out_outputs(int64_t now);
    bool wait_done(const headless::Item& item, int64_t now);
    void advance();

    headless::Script script_;
    size_t next_ = 0;
    bool waiting_ = false;     // the head is a wait that has started
    int64_t wait_end_ = 0;
    bool key_handed_ = false;  // a key went out; hold until an empty keyboard poll
    int mouse_x_ = 320, mouse_y_ = 100, buttons_ = 0;
};

}  // namespace platform::web
