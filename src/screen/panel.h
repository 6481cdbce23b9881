// The side panel right of the board: its fixed rows, the setting toggle
// line, the square and move writers, and the map of which row shows what.
#pragma once

#include <cstdint>

namespace screen {

// Text rows of the panel (1-based, at column panel_column).
namespace panel_row {
constexpr int16_t title = 1;
constexpr int16_t maker = 2;
constexpr int16_t move_number = 5;  // computer report, rows 5..11
constexpr int16_t report_first = 6;
constexpr int16_t report_last = 11;
constexpr int16_t progress_first = 7;  // search progress, rows 7..12
constexpr int16_t progress_last = 12;
constexpr int16_t notice = 12;  // toggles, results, short notices
constexpr int16_t hint = 13;    // "Hit ESC..", "Hit SPACE..."
constexpr int16_t game_mode = 14;
constexpr int16_t iq = 15;
constexpr int16_t time = 16;  // also the replay's key hint
constexpr int16_t replay_print = 17;
constexpr int16_t side = 18;
constexpr int16_t cursor = 20;  // also the file and replay prompts
constexpr int16_t move_entry = 21;
constexpr int16_t help_show = 22;
constexpr int16_t help_keys = 23;
}  // namespace panel_row

// Values the panel shows that belong to the main loop (two-player flag,
// cursor square) and to the move driver (infinite thinking time). Until
// those parts keep them, they live here and their owners write them.
struct PanelLinks {
    int16_t two_player = 0;
    int16_t infinite_time = 0;
    int16_t cursor_column = 4;
    int16_t cursor_row = 4;
};

extern PanelLinks panel_links;

void draw_panel();
void show_toggle(const char* label, int16_t value);
void put_square_name(int16_t column, int16_t row);
void put_move_text(int16_t from, int16_t offset);

}  // namespace screen
