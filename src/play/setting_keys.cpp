// The main loop's setting keys: two-player, sound, IQ, time per move,
// engine displays, colours, screen mode, board inversion and cursor.
#include "engine/params.h"
#include "engine/root_control.h"
#include "play/command_handlers.h"
#include "play/computer_move.h"
#include "rules/game_counters.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace play {

namespace {

int16_t flipped(int16_t value) {
    return static_cast<int16_t>(1 - value);
}

constexpr int32_t TIME_LIMIT = 999999;
constexpr int16_t LEVEL_AT_NO_TIME = 20;  // the fixed depth played with a time of 0

}  // namespace

void toggle_best_line(int16_t&) {
    engine::move_settings.best_line_on = flipped(engine::move_settings.best_line_on);
    show_best_line_state();
}

void toggle_two_player(int16_t&) {
    screen::panel_links.two_player = flipped(screen::panel_links.two_player);
}

void toggle_sound(int16_t&) {
    screen::sound.sound_on = flipped(screen::sound.sound_on);
    screen::show_toggle("Sound ", screen::sound.sound_on);
}

// 0, 5, 10 .. 95, then 0 again; a level between steps goes to the next.
void next_iq_level(int16_t&) {
    int16_t& iq = engine::params.iq_level;
    iq = static_cast<int16_t>(((iq / 5 + 1) % 20) * 5);
}

void toggle_analysis_print(int16_t&) {
    engine::move_settings.analysis_print = flipped(engine::move_settings.analysis_print);
    screen::show_toggle("Anal print ", engine::move_settings.analysis_print);
}

int32_t next_time_per_move(int32_t t, bool up) {
    // Step 1 and 2. The step grows with the time; the last test that holds wins.
    int32_t step = 1;
    if (up) {
        if (t > 19) step = 2;
        if (t > 39) step = 5;
        if (t > 99) step = 10;
        if (t > 999) step = 50;
        if (t > 9999) step = 500;
    } else {
        step = -1;
        if (t > 29) step = -10;
        if (t > 199) step = -100;
    }
    // Step 3 and 4.
    t += step;
    if (t > TIME_LIMIT) t = 0;
    return t < 0 ? 0 : t;
}

void change_time_per_move(int16_t& key) {
    engine::EngineParams& p = engine::params;
    p.time_per_move = next_time_per_move(p.time_per_move, key == '+');
    // Step 5. No time: the computer plays to a fixed depth.
    if (p.time_per_move <= 0) {
        p.time_per_move = 0;
        p.iq_level = LEVEL_AT_NO_TIME;
    }
    // Step 6.
    rules::game_counters.time_used = 0;
    rules::game_counters.moves_made = 0;
}

void change_graphics_mode(int16_t&) {
    screen::change_video_mode_dialogue();
}

void toggle_alt_colours(int16_t&) {
    screen::video.alt_colours = static_cast<int16_t>(16 - screen::video.alt_colours);
    screen::apply_palette();
}

void toggle_invert(int16_t&) {
    screen::view.board_inverted = flipped(screen::view.board_inverted);
    screen::draw_board();
    screen::show_toggle("Invert ", screen::view.board_inverted);
}

void toggle_cursor(int16_t&) {
    screen::view.cursor_on = flipped(screen::view.cursor_on);
    screen::show_toggle("Cursor ", screen::view.cursor_on);
}

}  // namespace play
