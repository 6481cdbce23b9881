// Playing one game of a match on the real rules and search.
#include "tools/match_game.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/choose_move.h"
#include "engine/eval_noise.h"
#include "engine/param_apply.h"
#include "engine/random.h"
#include "engine/search_hooks.h"
#include "notation/pdn.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/movegen.h"
#include "tools/master_move.h"

namespace tools {

namespace {

constexpr int QUIET_PLY_LIMIT = 50;  // plies without a man move or a capture
constexpr int REPEAT_LIMIT = 3;      // the same position, same side to move
// Steps kept free at the end of the record: the longest multi-jump.
constexpr int RECORD_RESERVE = 40;

// The noise level the noise table was last filled for: a side that plays
// with another O refills it before its move, so each side has its own.
int16_t noise_table_level = engine::EngineParams{}.noise_level;

// Both sides share the global engine::params, so each call starts again from base; otherwise the
// values of the side that moved last would stay in force for the other.
void apply_settings(const SideSettings& s, const engine::EngineParams& base) {
    engine::params = base;
    for (const ParameterValue& p : s.values) {
        if (p.letter == 'O') {
            engine::params.noise_level = p.value;
        } else {
            engine::apply_parameter(p.letter, p.value);
        }
    }
    // The check waits until the whole list is applied, so the table is filled at most once a call
    // and for the final level. Two sides with the same O cause no refill between their moves.
    if (engine::params.noise_level != noise_table_level) {
        engine::fill_eval_noise();
        noise_table_level = engine::params.noise_level;
    }
}

// The computer's whole move for the side to move, with nobody at the
// keyboard; "" or the fault.
std::string engine_move(int32_t movetime_ms) {
    engine::search_hooks.watch_keys = 0;
    engine::MoveLimit limit;
    limit.wall_ms = movetime_ms;
    const engine::ChosenMove m = engine::choose_move(limit);
    switch (m.outcome) {
        case engine::MoveOutcome::played:
            return "";
        case engine::MoveOutcome::illegal:
            return "BUG! Illegal comp move ??";
        // engine_ply runs only after check_game_end has found no winner, so even game_over is a
        // disagreement here and counts as a fault.
        case engine::MoveOutcome::game_over:
        case engine::MoveOutcome::abandoned:
            break;
    }
    return "the engine found no move to play";
}

// One character for the side to move, then one for each numbered square in order: 33 characters on
// a board of 32 squares. The same men with the other side to move make a different key.
std::string position_key() {
    const rules::BoardState& b = rules::board;
    std::string key(1, static_cast<char>(b.side_to_move));
    for (int n = 1; n <= b.square_count; ++n)
        key.push_back(static_cast<char>('0' + b.cells[b.number_square[n]]));
    return key;
}

struct GameState {
    std::map<std::string, int> seen;
    // Starts at 0 after the opening, whose own quiet moves are not counted.
    int quiet_plies = 0;
    int plies = 0;
    MasterPlayer master;  // the master engine's side, when one plays it
};

// The draws the match adds to the game's own end; "" while it goes on.
std::string match_draw(const GameState& g, int max_plies) {
    // plies includes the opening's moves: with a limit of 200 and an opening of 3, the engines get
    // at most 197. When several draws hold at once, the first test here names the reason.
    if (g.plies >= max_plies) return "ply limit";
    if (g.quiet_plies >= QUIET_PLY_LIMIT) return "50 plies without a man move or a capture";
    // at() throws for a key that is not in the map, so set_up and engine_ply must enter each
    // position they reach before this is called. The count includes the present occurrence.
    if (g.seen.at(position_key()) >= REPEAT_LIMIT) return "threefold repetition";
    // Tested before a move is made, so that its steps still fit in the record.
    if (rules::game.record_count > rules::RECORD_CAPACITY - RECORD_RESERVE) return "record full";
    return "";
}

// One ply of the engines; "" or the fault.
std::string engine_ply(const GamePlan& plan, GameState& g) {
    const bool black = rules::board.side_to_move == rules::BLACK;
    const SideSettings& side = black ? *plan.black : *plan.white;
    apply_settings(side, plan.base);
    rules::count_material();
    const int total_before = rules::material.black_total + rules::material.white_total;
    // Taken before the move, because note_ply below is given the position the ply started from.
    const uint64_t key_before = game_board_key();
    // The master's level comes from base, not from the side's own values. The division drops the
    // remainder: 75 gives 7, and 5 gives 0, which is raised to 1.
    const std::string fault = side.master ? play_master_move(g.master, plan.movetime_ms,
                                                             std::max(1, plan.base.iq_level / 10))
                                          : engine_move(plan.movetime_ms);
    if (!fault.empty()) return fault;
    rules::count_material();
    // The low byte of the newest record entry is the cell where the piece landed, so this reads
    // the piece as it stands after the move.
    const int16_t moved = rules::board.cells[rules::game.record[rules::game.record_count] & 255];
    const bool capture = rules::material.black_total + rules::material.white_total < total_before;
    // An even cell value is a man. A man crowned on this ply already reads as a king, so
    // crowned_count is needed to count it as a man move.
    const bool man = (moved & 1) == 0 || rules::step_result.crowned_count != 0;
    g.quiet_plies = capture || man ? 0 : g.quiet_plies + 1;
    g.master.note_ply(key_before, g.quiet_plies);
    // The side must change before position_key is called below, since the key holds the side to
    // move.
    rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
    ++g.plies;
    ++g.seen[position_key()];
    return "";
}

// The opening, on the game's own record; "" or why it does not fit.
std::string set_up(const GamePlan& plan, GameState& g) {
    if (plan.random) {
        random_start(plan.start_seed);
        g.plies = 0;
    } else {
        const std::string why = play_opening(plan.opening, &g.plies);
        if (!why.empty()) return why;
    }
    // The position the engines start from is its own first occurrence; those passed through during
    // the opening are not entered.
    ++g.seen[position_key()];
    return "";
}

}  // namespace

GameOutcome play_game(const GamePlan& plan) {
    GameOutcome o;
    GameState g;
    const std::string why = set_up(plan, g);
    // The result is still its default, fault, so an opening that does not fit is reported as a
    // faulted game with 0 plies.
    if (!why.empty()) {
        o.reason = "opening " + why;
        return o;
    }
    // Seeded after set_up, because random_start draws on the same generator with its own seed. The
    // engines' draws then start from plan.seed whatever the opening used.
    engine::seed_random(plan.seed);
    for (;;) {
        // Asked before the draws, so a win on the last ply allowed is still a win.
        const int16_t winner = rules::check_game_end();
        if (winner != 0) {
            o.result = winner == 1 ? GameResult::black_wins : GameResult::white_wins;
            // In KingRace a side that still has moves can only have lost to a king; with no moves
            // left the reason is the usual one.
            o.reason = rules::variant.rule_mode == rules::KingRace && rules::moves.move_count != 0
                           ? "first king"
                           : "no move";
            break;
        }
        const std::string draw = match_draw(g, plan.max_plies);
        if (!draw.empty()) {
            o.result = GameResult::draw;
            o.reason = draw;
            break;
        }
        const std::string fault = engine_ply(plan, g);
        if (!fault.empty()) {
            o.result = GameResult::fault;
            o.reason = fault;
            break;
        }
    }
    o.plies = g.plies;
    if (plan.pdn && o.result != GameResult::fault) o.pdn = game_pdn(plan, o);
    return o;
}

std::string game_pdn(const GamePlan& plan, const GameOutcome& o) {
    notation::PdnHeader h;
    h.event = "tavro match";
    h.black = plan.black_name;
    h.white = plan.white_name;
    h.result = o.result == GameResult::draw         ? "1/2-1/2"
               : o.result == GameResult::black_wins ? "1-0"
               : o.result == GameResult::white_wins ? "0-1"
                                                    : "*";
    h.extra.push_back({"Round", std::to_string(plan.number)});
    h.extra.push_back({"Opening", plan.random ? "randomised start" : plan.opening.name});
    h.extra.push_back({"Termination", o.reason});
    return notation::write_pdn_game(h);
}

std::string outcome_text(const GameOutcome& o) {
    std::string reason = o.reason;
    // A line break inside the reason would split its line, and parse_outcome would take the rest
    // for an unknown key.
    for (char& c : reason)
        if (c == '\n' || c == '\r') c = ' ';
    std::string text = "result ";
    text.push_back(static_cast<char>(o.result));
    return text + "\nplies " + std::to_string(o.plies) + "\nreason " + reason + "\npdn\n" + o.pdn;
}

// Reads what outcome_text writes: three lines such as "result b", "plies 57" and "reason no move",
// then "pdn" and the game as it is. Text cut off before the "pdn" line returns false, and o may
// then hold the fields already read.
bool parse_outcome(const std::string& text, GameOutcome& o) {
    std::istringstream in(text);
    std::string line;
    int fields = 0;
    while (fields < 3 && std::getline(in, line)) {
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "result" && value.size() == 1) {
            o.result = static_cast<GameResult>(value[0]);
        } else if (key == "plies") {
            o.plies = std::atoi(value.c_str());
        } else if (key == "reason") {
            o.reason = value;
        } else {
            return false;
        }
        ++fields;
    }
    if (!std::getline(in, line) || line != "pdn") return false;
    // The rest is cut out of the text whole, so the PDN keeps its own line breaks. If the text
    // ends right at "pdn" with no newline, tellg gives -1 and the PDN is empty.
    const auto at = in.tellg();
    o.pdn = at < 0 ? "" : text.substr(static_cast<size_t>(at));
    return true;
}

}  // namespace tools
