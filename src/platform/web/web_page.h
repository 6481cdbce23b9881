// Owns what the web backend asks of its page (tavro_page.js): the canvas
// picture, the speaker, the script's page outputs, the file links and the
// end of the program. Nothing else in the program talks to JavaScript.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.h"

namespace platform::web_page {

// Where the frame goes: its size, and the canvas rectangle the whole frame
// covers (rows may be doubled).
struct FramePlace {
    int frame_width = 0, frame_height = 0;
    int view_x = 0, view_y = 0, view_width = 0, view_height = 0;
};

// Draws the changed parts of a frame into the canvas. The frame's
// 0xAABBGGRR pixels (bytes R, G, B, A) are row by row, frame_width to a row;
// the page reads them in place, now and for the last frame's PNG, so they
// stay put. A frame of a new size clears the canvas first.
void show_frame(const uint32_t* pixels, const FramePlace& place, const FrameAreas& parts);

// The program sleeps for ms milliseconds, or until a key or a mouse event
// of the page wakes it; the browser runs meanwhile.
void sleep(int ms);

// The speaker: a square wave at hz while on (silent until the page has had
// its first key or click, as browsers demand).
void set_speaker(bool on, double hz);

// The script's outputs without a file: the grid into <pre id="textdump">,
// the canvas's PNG into <img id="screenshot">.
void show_text_dump(const std::string& text);
void show_screenshot();

// The last frame shown, as a PNG file (what the headless backend writes).
bool write_frame_png(const std::string& path);

// A file of the program's folder was written: the browser's storage is
// synced and the page offers it for download.
void file_written(const std::string& path);

// Where the page put the key script of its ?script= address; empty without
// one.
std::string script_path();

// The script has run out; the program ends with the given status.
void script_finished();
void program_ended(int status);

}  // namespace platform::web_page
