// One game of a match, played in the current process on the real rules and
// the real search: the opening, then the two settings move by move until
// the game's own end or a draw by repetition, by the ply limit or by fifty
// plies without a man move or a capture.
#pragma once

#include <cstdint>
#include <string>

#include "engine/params.h"
#include "tools/match_openings.h"
#include "tools/match_options.h"

namespace tools {

enum class GameResult : char {
    black_wins = 'b',
    white_wins = 'w',
    draw = 'd',
    fault = 'f',  // a crash or an internal error in the worker
};

struct GameOutcome {
    GameResult result = GameResult::fault;
    std::string reason;  // why the game ended, or the fault's message
    int plies = 0;       // moves played, the opening's included
    std::string pdn;     // the game in PDN, when asked for
};

// What one game of a match is played with: its opening, seeds and sides.
struct GamePlan {
    int number = 1;  // 1-based, in the match
    Opening opening;
    bool random = false;      // the randomised start instead of the opening's moves
    uint16_t start_seed = 0;  // its draw
    uint16_t seed = 1;        // the random generator for the game
    const SideSettings* black = nullptr;
    const SideSettings* white = nullptr;
    engine::EngineParams base;  // what both play with before their own settings
    int max_plies = 200;
    int32_t movetime_ms = 0;  // 0: fixed depth
    bool pdn = false;         // write the game's PDN into the outcome
    std::string black_name;   // the PDN's Black and White tags
    std::string white_name;
};

// Plays the game; internal errors that end the program come back as the
// exception that ends it (platform::ProgramExit).
GameOutcome play_game(const GamePlan& plan);

// The game in play as PDN with the match's tags: Event, Round (the game's
// number), Black and White (the settings), the Result (the outcome's), the
// Opening and the Termination (why it ended).
std::string game_pdn(const GamePlan& plan, const GameOutcome& o);

// The outcome as lines of text for the pipe from a worker, and back.
std::string outcome_text(const GameOutcome& o);
bool parse_outcome(const std::string& text, GameOutcome& o);

}  // namespace tools
