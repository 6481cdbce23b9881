// Starting a parameter test match.
#include "play/param_test.h"

#include "console/keys.h"
#include "console/param_value.h"
#include "console/text.h"
#include "engine/param_apply.h"
#include "engine/params.h"
#include "engine/random.h"
#include "play/computer_move.h"
#include "play/main_loop.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace play {

using engine::params;

static_assert(console::VALUE_LINE_LENGTH <= LINE_BUFFER_LENGTH);

namespace {

// Step 3: the first letter typed, in capitals; 0 on ESC.
int16_t read_test_letter() {
    for (;;) {
        int16_t key = console::read_whole_key();
        if (key == console::keys::ESC) return 0;
        if (key >= 'a' && key <= 'z') key = static_cast<int16_t>(key - 32);
        if (key >= 'A' && key <= 'Z') return key;
    }
}

}  // namespace

int16_t start_parameter_test() {
    MatchState& t = match_state;
    // Steps 1 and 2.
    t.test_letter = 0;
    screen::enter_graphics();
    screen::set_text_colour(2);
    t.param_test = 0;
    console::put_string("Select Parameter key (A..Z)\n");
    // Steps 3 to 5.
    const int16_t letter = read_test_letter();
    if (letter == 0) return 0;
    int16_t white = 0;
    int16_t black = 0;
    char* line = loop_state.line_buffer;
    if (console::read_value("\nEnter White Value :", line, white) == 0) return 0;
    if (console::read_value("\nEnter Black Value :", line, black) == 0) return 0;
    // Step 6. Values the engine cannot play with are bounded here, as the
    // editor bounds them, since computer_move sets them as they stand.
    t.white_value = engine::bounded_parameter(letter, white);
    t.black_value = engine::bounded_parameter(letter, black);
    t.test_letter = letter;
    params.book_on = 0;
    t.param_test = 1;
    t.white_wins = t.black_wins = t.draws = 0;
    // Steps 7 to 9.
    rules::game_counters.auto_play = 1;
    engine::seed_random(static_cast<uint16_t>(screen::read_ticks()));
    restart_test_game();
    // restart_test_game leaves the other side to move for the main loop's
    // switch after a game-end; here the first move comes at once, and the
    // side that makes it must be the side the record starts with.
    rules::board.side_to_move = rules::game.start_side;
    return 1;
}

}  // namespace play
