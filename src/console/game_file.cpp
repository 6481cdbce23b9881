// Game files: the image of the record, variant and comment assembled for a
// save, and a load that checks a whole file before it touches the game.
#include "console/game_file.h"

#include <algorithm>
#include <cstring>

#include "console/file_access.h"
#include "console/text.h"
#include "platform/file_image.h"
#include "rules/game_record.h"
#include "screen/board_draw.h"
#include "screen/panel.h"
#include "screen/video.h"

namespace console {

namespace {

using platform::image_word;
using platform::set_image_word;

// Both directions share one image; only one command runs at a time.
uint8_t image[GAME_IMAGE_BYTES];

int cells_of(int width, int height) {
    return (height + 2) * (width + 2);
}

// What a file says, once every value has been checked.
struct LoadedGame {
    int moves = 0;
    rules::Variant variant;
    int16_t starts_initial = 1;
    int16_t start_side = rules::BLACK;
    int position_word = 0;   // first word of the start position
    int comment_offset = 0;  // in bytes
};

bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

// Steps 2 to 4 of a load without touching the game: false when the image is
// not a game file or holds a value the board cannot take.
bool read_image(LoadedGame& g) {
    const int16_t mark = image_word(image, 0);
    if (mark < GAME_FILE_MARK || mark > GAME_FILE_MARK + GAME_FILE_MAX_MOVES) return false;
    const int n = mark - GAME_FILE_MARK;
    g.moves = n;
    g.variant = rules::variant;  // the rule mode in force stays
    g.variant.width = image_word(image, n + 1);
    g.variant.height = image_word(image, n + 2);
    g.variant.corner_parity = image_word(image, n + 3);
    g.starts_initial = image_word(image, n + 4);
    g.start_side = image_word(image, n + 5);
    g.variant.men_per_side = image_word(image, n + 6);
    const rules::Variant& v = g.variant;
    if (!in_range(v.width, 4, 10) || !in_range(v.height, 4, 10) ||
        !in_range(v.corner_parity, 0, 1) || !in_range(v.men_per_side, 1, v.width * v.height / 4) ||
        !in_range(g.starts_initial, 0, 1)) {
        return false;
    }
    if (g.starts_initial == 0 && g.start_side != rules::BLACK && g.start_side != rules::WHITE) {
        return false;
    }
    const int cells = cells_of(v.width, v.height);
    g.position_word = n + 8;
    g.comment_offset = 2 * (g.starts_initial == 1 ? n + 10 : n + cells + 10);
    return true;
}

// Steps 3 to 5: the variant, the set-up, the record and the comment.
void take_game(const LoadedGame& g) {
    rules::variant = g.variant;
    rules::setup_board(1);
    rules::game.record_count = static_cast<int16_t>(g.moves);
    for (int k = 1; k <= g.moves; ++k) rules::game.record[k] = image_word(image, k);
    rules::game.starts_initial = g.starts_initial;
    if (g.starts_initial == 0) {
        rules::game.start_side = g.start_side;
        const int cells = cells_of(g.variant.width, g.variant.height);
        for (int k = 0; k < rules::BOARD_CELLS; ++k) {
            const int16_t code =
                k <= cells ? image_word(image, g.position_word + k) : rules::OFF_BOARD;
            rules::game.start_position[k] = code;
            rules::board.cells[k] = code;
        }
        rules::board.side_to_move = g.start_side;
    }
    char* comment = rules::game.game_comment;
    int length = 0;
    while (length < rules::GAME_COMMENT_LENGTH && g.comment_offset + length < GAME_IMAGE_BYTES &&
           image[g.comment_offset + length] != 0) {
        comment[length] = static_cast<char>(image[g.comment_offset + length]);
        ++length;
    }
    comment[length] = '\0';
}

}  // namespace

int32_t build_game_image(uint8_t* out, int32_t capacity) {
    const rules::GameRecord& game = rules::game;
    const int n = game.record_count;
    if (n < 0 || n > GAME_FILE_MAX_MOVES) return 0;
    const rules::Variant& v = rules::variant;
    const int cells = cells_of(v.width, v.height);
    const int comment_offset = 2 * (game.starts_initial == 1 ? n + 10 : n + cells + 10);
    const int comment_length =
        static_cast<int>(strnlen(game.game_comment, rules::GAME_COMMENT_LENGTH));
    const int32_t length = comment_offset + comment_length + 1;
    if (length > capacity) return 0;
    std::memset(out, 0, static_cast<size_t>(length));
    set_image_word(out, 0, static_cast<int16_t>(GAME_FILE_MARK + n));
    for (int k = 1; k <= n; ++k) set_image_word(out, k, game.record[k]);
    const int16_t start_side = game.starts_initial == 1 ? rules::BLACK : game.start_side;
    const int16_t words[6] = {v.width,    v.height,      v.corner_parity, game.starts_initial,
                              start_side, v.men_per_side};
    for (int k = 0; k < 6; ++k) set_image_word(out, n + 1 + k, words[k]);
    if (game.starts_initial != 1) {
        for (int k = 0; k <= cells; ++k) set_image_word(out, n + 8 + k, game.start_position[k]);
    }
    std::memcpy(out + comment_offset, game.game_comment, static_cast<size_t>(comment_length));
    return length;
}

void save_game(const char* file_name) {
    if (rules::game.record_count < 0) return;
    if (rules::game.record_count > GAME_FILE_MAX_MOVES) {
        put_string("Too many moves to save (1000 at most)!\n");
        files.file_error = 1;
        return;
    }
    const int32_t length = build_game_image(image, GAME_IMAGE_BYTES);
    save_file(file_name, image, length);
}

// Steps 2 to 5 on the image as read.
static int16_t take_image() {
    LoadedGame loaded;
    if (!read_image(loaded)) return 1;
    take_game(loaded);
    return 0;
}

int16_t take_game_image(const uint8_t* bytes, int32_t count) {
    std::memset(image, 0, sizeof image);
    if (count > 0)
        std::memcpy(image, bytes, static_cast<size_t>(std::min(count, GAME_IMAGE_BYTES)));
    return take_image();
}

int16_t read_game_file(const char* file_name) {
    // Step 1. The file goes into the image, never straight into the game.
    std::memset(image, 0, sizeof image);
    load_file(file_name, image, GAME_IMAGE_BYTES);
    if (files.file_error != 0) return 1;
    // Step 2. Said on the row of the other load errors, as a refusal with
    // no word at all looks like a load that did nothing.
    LoadedGame loaded;
    if (!read_image(loaded)) {
        put_string("Not a game file!\n");
        return 1;
    }
    // Steps 3 to 5, and the replay of step 6.
    take_game(loaded);
    rules::replay_record(0);
    return 0;
}

void show_loaded_game() {
    screen::enter_graphics();
    screen::load_tiles(0);
    screen::panel_links.cursor_column = 1;
    screen::panel_links.cursor_row = 1;
    screen::draw_board();
}

int16_t load_game(const char* file_name) {
    if (read_game_file(file_name) != 0) return 1;
    // Step 6. The screen of the variant, with the replayed game on it.
    show_loaded_game();
    return 0;
}

}  // namespace console
