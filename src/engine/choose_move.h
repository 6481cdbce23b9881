// The computer's choice of its whole move, drawing nothing and reading no
// key of its own: the time budget, then for every jump of a multi-jump the
// book or the search and the hop played on the board, with the search's
// figures. The window's move driver (play/computer_move.h) wraps it with
// the panel and the keys; `tavro think` and the match runner call it
// directly. The book is asked through engine/book_hooks.h.
#pragma once

#include <cstdint>

#include "engine/search.h"
#include "rules/board.h"

namespace engine {

// The window's timing of its last computer move (set by its driver, shown
// by the parameter listing).
struct MoveTiming {
    int32_t move_time = 0;     // last search, in the time-per-move unit
    int32_t search_ticks = 0;  // last search, in clock ticks ("Last" in the listing)
};

extern MoveTiming move_timing;

// How long the move may think. With both fields left as they are, the
// game's own settings hold: params.time_per_move (with
// move_settings.tenths_mode and infinite_time, and the adaptive budget from
// rules::game_counters), or one search at params.iq_level when the time per
// move is 0.
struct MoveLimit {
    // >= 0: one search at this depth, no clock (sets params.time_per_move 0
    // and params.iq_level), as `think --iq` does.
    int16_t iq_level = -1;
    // > 0: this many milliseconds of wall time for the whole move, in place
    // of the tick budget; no key is read (start_wall_clock).
    int32_t wall_ms = 0;
};

// What the window adds around the choice. Every entry may be empty; with
// none, choose_move neither draws nor reads a key.
struct MoveWatch {
    // A legal book move is about to be taken: true abandons the move (the
    // window reads one key and ESC abandons).
    bool (*book_move_taken)() = nullptr;
    // The book's move is not legal here; the move is searched instead.
    void (*book_move_refused)() = nullptr;
    // The hop from-from+step with its root score is about to be played;
    // ticks is its thinking time, and the search's records still hold its
    // figures (node count, best line).
    void (*hop_chosen)(int16_t from, int16_t step, int16_t score, int32_t ticks) = nullptr;
    // make_game_move's display argument: 1 flashes every hop (the window).
    int16_t display = 0;
};

enum class MoveOutcome : int16_t {
    played,     // every hop of the move is on the board
    game_over,  // no move for the side to move, or a King-Race king stands
    abandoned,  // ESC in the search or on a book move; this hop is not played
    illegal,    // the rules refused the chosen hop: an internal error
};

// The longest move: a from-cell and one landing cell per captured piece.
constexpr int MOVE_PATH_SIZE = 64;

struct ChosenMove {
    MoveOutcome outcome = MoveOutcome::game_over;
    int16_t hops = 0;  // hops played; earlier hops stay played after a later stop
    // The from-cell, then each landing cell: hops + 1 cells (or 2 for the
    // refused hop of an illegal outcome).
    rules::Square path[MOVE_PATH_SIZE] = {};
    int16_t score = 0;     // the first hop's root score, from White's side
    bool book = false;     // the first hop came from the opening book
    uint64_t nodes = 0;    // the searches of every hop (0 for book hops)
    int32_t ticks = 0;     // clock ticks of every hop, book hops included
    uint32_t max_ply = 0;  // the deepest ply any hop's search reached
    // params.iq_level after the first hop's search: its depth for a fixed
    // depth; for a timed search the last iteration begun, or 0 when the
    // clock or a key stopped it.
    int16_t iq_level = 0;
    // The first hop's best line, each move from-cell | to-cell << 8; a book
    // or forced first hop (nothing searched) gives that hop alone.
    uint16_t line[BEST_LINE_SIZE] = {};
    int16_t line_length = 0;
};

// Chooses and plays the whole move of rules::board.side_to_move on the
// game's board (piece lists, move lists, record), with the engine's
// parameters and the book (book_hooks) when params.book_on is set. The caller switches
// the side to move afterwards, as after a human move. Internal errors of
// the search ("Ply overflow!", "Scan:", ...) end the program as they always
// do (platform::ProgramExit).
ChosenMove choose_move(const MoveLimit& limit = {}, const MoveWatch* watch = nullptr);

// The steps of the choice, for the callers that go through them alone.
// Sets budget_ticks and hard_limit_ticks for the coming move (with the
// material count and the hash threshold).
void set_time_budget();
// The root list, from scratch, with the material count.
void build_root_list();
// Before each hop's search: the stop flags, the clock start, the full root
// window and no killers.
void reset_search_control();

}  // namespace engine
