// The handlers of the main loop's command table, grouped by file: set-up
// editing, settings, and the game and file commands. Each takes the key
// and may change it for the handlers after it.
#pragma once

#include <cstdint>

namespace play {

// Set-up editing.
void exchange_sides(int16_t& key);
void edit_square(int16_t& key);
void clear_board(int16_t& key);
void restart_record(int16_t& key);

// Settings.
void toggle_best_line(int16_t& key);
void toggle_two_player(int16_t& key);
void toggle_sound(int16_t& key);
void next_iq_level(int16_t& key);
void toggle_analysis_print(int16_t& key);
void change_time_per_move(int16_t& key);
void change_graphics_mode(int16_t& key);
void toggle_alt_colours(int16_t& key);
void toggle_invert(int16_t& key);
void toggle_cursor(int16_t& key);

// The game and its files.
void play_human_move(int16_t& key);
void replay_game(int16_t& key);
void edit_comment(int16_t& key);
void save_command(int16_t& key);
void load_command(int16_t& key);
void output_listing(int16_t& key);
void new_game(int16_t& key);
void print_board(int16_t& key);
void printer_codes(int16_t& key);
void book_search(int16_t& key);
void book_validation(int16_t& key);
void view_command(int16_t& key);
void undo_move(int16_t& key);
void show_numbers(int16_t& key);
void show_moves(int16_t& key);
void start_auto_play(int16_t& key);
void auto_play_turn(int16_t& key);
void computer_go(int16_t& key);
void show_help(int16_t& key);

// Time per move after + (up 1) or - (up 0), on parameter T.
int32_t next_time_per_move(int32_t t, bool up);

}  // namespace play
