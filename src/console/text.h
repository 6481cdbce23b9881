// The one character sink for all text (screen, printer or file buffer), the
// keyboard poll, the line editor and the key lookup used by every question.
#pragma once

#include <cstdint>

namespace console {

enum OutputMode : int16_t { screen = 0, printer = 1, screen_and_file = 2 };

constexpr uint16_t FILE_BUFFER_SIZE = 30000;

struct OutputChannel {
    OutputMode mode = screen;
    int16_t column = 0;              // +1 for every put_char
    uint8_t* file_buffer = nullptr;  // start of the transposition table's block
    uint16_t file_capacity = 0;      // bytes usable in file_buffer, at most 30000
    uint16_t file_length = 0;
};

struct TextPosition {
    int16_t text_column = 1;  // shared with the banner text writer
    int16_t text_row = 1;
    int16_t panel_column = 52;  // first column of the side panel
};

// The last key read by the intro, the main loop, the menu, a question or
// the search's keyboard poll; the outer cycle reads it to decide whether to quit.
struct KeyboardState {
    int16_t last_key = 0;  // a read_key value; extended keys as their scan code
};

extern OutputChannel channel;
extern TextPosition text;
extern KeyboardState keyboard;

// Selects a mode; screen_and_file empties the buffer.
void set_output_mode(OutputMode mode);

void set_cursor(int16_t column, int16_t row);
void put_char(int16_t ch);
void put_string(const char* s);
void put_number(int32_t value);
void put_int(int16_t value);
void put_text_int(const char* s, int16_t value);
void put_int_text(int16_t value, const char* s);
void put_text_number(const char* s, int32_t value);
void pad_to_column(int16_t target);

void show_message(const char* s, int16_t row);
void show_message_int(const char* s, int16_t value, int16_t row);
int16_t show_at_row(const char* s, int16_t row);

// One keyboard poll: 0 none, -1 an extended key (its scan code comes next),
// otherwise the character code.
int16_t read_key();
// One poll that takes a whole key: 0 none, otherwise the character code, or
// the scan code of an extended key (its prefix is not left behind). Every
// wait for a key reads through it.
int16_t read_whole_key();
// One read_key poll whose key is kept as last_key: the search's keyboard
// watch (Ctrl-B, Ctrl-F, ESC), which install_search_keys puts into
// engine::search_hooks.
int16_t read_key_kept();
void install_search_keys();
// Waits for a key; an extended key gives its scan code.
int16_t wait_key();
// Waits for one of the keys (ESC always ends); the key is kept as last_key.
int16_t wait_choice(const char* keys);

// Returns the key that ended the edit: 13 (Enter) or 27 (ESC, buffer emptied).
int16_t edit_line(char* buffer, int16_t max_length);
void read_line(char* buffer, int16_t max_length);
void prompt_line(const char* prompt, char* buffer, int16_t max_length);

// Zero-based position of the key's low byte in s, or -1.
int16_t char_index(const char* s, int16_t key);

}  // namespace console
