// The game's own moves: legality against the root list, the non-reversible
// step with crowning and continuation, and the record they are written to.
#include "rules/game_record.h"

#include <cstring>

#include "rules/make_step.h"
#include "rules/move_display.h"
#include "rules/move_text.h"
#include "rules/movegen.h"

namespace rules {

GameRecord game;

static void generate_root_list() {
    reset_move_lists();
    build_piece_lists();
    moves.capture_found = 0;
    generate_moves();
}

// A multi-jump left unfinished (the last recorded step was a jump by the side
// to move, and its piece can jump on) must be finished by that piece: its
// captures replace the root list. False, with the root list intact, otherwise.
static bool restrict_to_unfinished_jump() {
    if (game.record_count >= RECORD_CAPACITY) return false;  // the last entry may be stale
    const uint16_t entry = static_cast<uint16_t>(game.record[game.record_count]);
    const int16_t last_from = static_cast<int16_t>(entry >> 8);
    const int16_t last_to = static_cast<int16_t>(entry & 0xFF);
    if (!is_jump_offset(last_to - last_from) || (board.cells[last_to] & board.side_to_move) == 0) {
        return false;
    }
    list_piece_moves(last_to);
    if (moves.capture_found) return true;
    generate_root_list();
    return false;
}

int16_t find_legal_move(int16_t from, int16_t to) {
    // Step 1. The root list of the position.
    generate_root_list();
    // Step 2. Only the piece that has just jumped to `from` may continue,
    // and while it can, no other piece may move.
    if (moves.capture_found == 1 && game.record_count > 0 && game.record_count <= RECORD_CAPACITY) {
        if ((game.record[game.record_count] & 0xFF) == from) {
            list_piece_moves(from);
        } else {
            restrict_to_unfinished_jump();
        }
    }
    // Steps 3 to 5.
    for (int k = 1; k <= moves.move_count; ++k) {
        if (moves.move_from[k] == from && (to < 0 || moves.move_step[k] == to - from)) {
            return static_cast<int16_t>(k);
        }
    }
    return 0;
}

static void record_step(int16_t from, int16_t to) {
    if (game.record_count >= 0 && game.record_count < RECORD_CAPACITY) {
        ++game.record_count;
        game.record[game.record_count] = static_cast<int16_t>(from * 256 + to);
    }
}

int16_t make_game_move(int16_t from, int16_t to, int16_t display) {
    int16_t* cells = board.cells;
    // Step 1.
    if (find_legal_move(from, to) == 0) return 1;
    // Step 2.
    step_result.crowned_count = 0;
    // Step 3.
    const bool capture = moves.capture_found == 1;
    const Square jumped = capture ? static_cast<Square>(from + (to - from) / 2) : Square{0};
    if (capture) cells[jumped] = EMPTY;
    // Step 4.
    const int16_t c = cells[from];
    cells[to] = c;
    cells[from] = EMPTY;
    // Step 5. The continuation is listed with the piece as it was.
    step_result.continue_jump = 0;
    if (capture) {
        build_piece_lists();
        list_piece_moves(to);
        if (moves.capture_found) step_result.continue_jump = 1;
    }
    // Step 6. A man crowned by a capture ends the move there.
    if (board.crown_row[to] == 1 && (cells[to] == BLACK_MAN || cells[to] == WHITE_MAN)) {
        cells[to] = static_cast<int16_t>(cells[to] | 1);
        ++step_result.crowned_count;
        step_result.continue_jump = 0;
    }
    // Step 7.
    if (display != 0) show_game_step(from, to, c, jumped, display);
    // Step 8.
    record_step(from, to);
    return 0;
}

void snapshot_start() {
    std::memcpy(game.start_position, board.cells, sizeof(int16_t) * (board.last_cell + 2));
}

// Plays record entry k during a replay; false when the replay stops there.
// `in_turn` is the side whose turn the record gives at this entry.
static bool replay_entry(int k, int16_t interactive, int16_t in_turn) {
    const uint16_t entry = static_cast<uint16_t>(game.record[k]);
    const int16_t from = static_cast<int16_t>(entry >> 8);
    const int16_t to = static_cast<int16_t>(entry & 0xFF);
    // The side of the piece about to move; an entry from an empty or
    // unplayable cell names none, so it is the side in turn whose step
    // fails below, and that side is left to move.
    const int16_t side = static_cast<int16_t>(board.cells[from] & 6);
    board.side_to_move = side == BLACK || side == WHITE ? side : in_turn;
    if (interactive && !replay_step_prompt(from, to)) return false;
    if (make_game_move(from, to, static_cast<int16_t>(2 * interactive)) == 1) {
        show_replay_failed();
        return false;
    }
    return true;
}

void replay_record(int16_t interactive) {
    // Step 1.
    if (game.record_count < 0) return;
    const int16_t n = game.record_count > RECORD_CAPACITY ? RECORD_CAPACITY : game.record_count;
    const int16_t starts_initial = game.starts_initial;
    // Step 2.
    setup_board(1);
    game.starts_initial = starts_initial;
    // Step 3. A start position from outside is made safe to play on first.
    if (starts_initial == 0) {
        std::memcpy(board.cells, game.start_position, sizeof board.cells);
        sanitize_cells(board.cells);
        board.side_to_move = game.start_side == WHITE ? WHITE : BLACK;
    }
    // Step 4.
    if (n == 0) return;
    // Step 5.
    if (interactive) show_replay_board();
    // Step 6. Each entry is appended again as it is played. The turn passes
    // to the other side unless the jump goes on.
    int16_t in_turn = board.side_to_move;
    for (int k = 1; k <= n; ++k) {
        if (!replay_entry(k, interactive, in_turn)) return;
        in_turn = step_result.continue_jump ? board.side_to_move : other_side(board.side_to_move);
    }
    // Step 7.
    board.side_to_move = other_side(board.side_to_move);
}

void undo_step() {
    if (game.record_count < 1) return;
    --game.record_count;
    replay_record(0);
    show_board_after_undo();
}

}  // namespace rules
