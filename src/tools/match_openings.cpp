// Opening ballots: reading them, and playing an opening onto the board.
#include "tools/match_openings.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "console/pdn_files.h"
#include "engine/random.h"
#include "engine/randomised_start.h"
#include "notation/fen.h"
#include "platform/files.h"
#include "rules/board.h"
#include "rules/game_record.h"
#include "rules/make_step.h"

namespace tools {

namespace {

// The squares named by a move text, or an empty list when it is malformed.
std::vector<int> move_squares(const std::string& text) {
    std::vector<int> squares;
    int value = -1;
    // The added "-" closes the last number. "15x24x31" gives 15, 24, 31, while "11--15" and "11-"
    // meet a separator with no number before it and give an empty list.
    for (const char c : text + "-") {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            // Tested at each digit, so a long run of digits is refused before the value can
            // overflow.
            if (value > rules::MAX_SQUARES) return {};
        } else if ((c == '-' || c == 'x') && value >= 0) {
            squares.push_back(value);
            value = -1;
        } else {
            return {};
        }
    }
    // A lone number such as "11" names no move. A 0 does pass here and is refused by
    // play_move_text.
    if (squares.size() < 2) return {};
    return squares;
}

}  // namespace

std::string find_ballots_file() {
    const char* const dirs[] = {TAVRO_DATA_DIR, TAVRO_SOURCE_DATA_DIR};
    for (const char* dir : dirs) {
        const std::string path = std::string(dir) + "/" + BALLOTS_FILE_NAME;
        if (platform::file_exists(path.c_str())) return path;
    }
    // In neither folder: the bare name is tried in the current directory, and read_ballots reports
    // it if it cannot be read.
    return BALLOTS_FILE_NAME;
}

std::string read_ballots(const std::string& path, std::vector<Opening>& openings) {
    std::string text;
    if (!console::read_whole_file(path.c_str(), text)) return "cannot read " + path;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find gives npos and the whole line stays. A line left blank adds no
        // opening but still counts in the line numbers.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Opening o;
        for (std::string w; words >> w;) {
            // Only the form is tested here; whether the move is legal shows when play_opening
            // plays it.
            if (move_squares(w).empty())
                return path + ":" + std::to_string(number) + ": '" + w + "' is not a move";
            o.moves.push_back(w);
            o.name += (o.name.empty() ? "" : " ") + w;
        }
        if (!o.moves.empty()) openings.push_back(o);
    }
    if (openings.empty()) return path + " holds no opening";
    return "";
}

bool play_move_text(const std::string& text) {
    const std::vector<int> squares = move_squares(text);
    if (squares.empty()) return false;
    const rules::BoardState& b = rules::board;
    // Each pair of neighbouring squares is one step: "15x24x31" plays 15 to 24, then 24 to 31.
    for (size_t k = 0; k + 1 < squares.size(); ++k) {
        if (squares[k] < 1 || squares[k] > b.square_count || squares[k + 1] < 1 ||
            squares[k + 1] > b.square_count)
            return false;
        // Another hop is allowed only while the step before it left a jump to continue, so two
        // separate moves cannot be joined in one text.
        if (k > 0 && rules::step_result.continue_jump != 1) return false;
        if (rules::make_game_move(b.number_square[squares[k]], b.number_square[squares[k + 1]],
                                  0) != 0)
            return false;
        // Crowning ends the move, so squares still to come after it make the text illegal.
        // Crowning on the last square passes.
        if (rules::step_result.crowned_count != 0 && k + 2 < squares.size()) return false;
    }
    // A jump that could go on must be written to its end; "15x24" is refused when the piece on 24
    // has to jump again.
    if (rules::step_result.continue_jump == 1 && rules::step_result.crowned_count == 0)
        return false;
    // The turn passes only once the whole move is played, so a refused text leaves the side to
    // move as it was.
    rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
    return true;
}

std::string read_pdn_openings(const std::string& path, std::vector<Opening>& openings) {
    std::string text;
    if (!console::read_whole_file(path.c_str(), text)) return "cannot read " + path;
    for (notation::PdnGame& g : notation::read_pdn(text.data(), text.size())) {
        Opening o;
        o.from_pdn = true;
        const std::string* name = notation::find_tag(g, "Opening");
        for (const notation::PdnMove& m : g.moves) o.name += (o.name.empty() ? "" : " ") + m.text;
        if (name != nullptr && !name->empty()) o.name = *name;
        // Reached with neither a tag nor moves, as for a bare position. The number follows the
        // list: with two openings already in it, this is "game 3".
        if (o.name.empty()) o.name = "game " + std::to_string(openings.size() + 1);
        // g is given up last, after its tag and its moves have been read for the name.
        o.game = std::move(g);
        openings.push_back(std::move(o));
    }
    if (openings.empty()) return path + " holds no game";
    return "";
}

namespace {

// A PDN opening replayed on the rules; it must keep the match's board.
std::string replay_opening(const Opening& opening, int* plies) {
    // Copied because the replay can change the global variant to the one the game asks for; the
    // copy serves to compare, and to put the match's variant back.
    const rules::Variant match_variant = rules::variant;
    const notation::PdnReplay r = notation::replay_pdn_game(opening.game, match_variant.rule_mode);
    const rules::Variant& v = rules::variant;
    // Tested before the replay's own error, so a game for another board is reported as that and
    // not as a bad move.
    if (v.width != match_variant.width || v.height != match_variant.height ||
        v.corner_parity != match_variant.corner_parity ||
        v.men_per_side != match_variant.men_per_side || v.rule_mode != match_variant.rule_mode) {
        rules::variant = match_variant;
        return "its board or rules are not the match's";
    }
    if (r.error != notation::PdnError::none)
        return "move " + std::to_string(r.ply) + " '" + r.text +
               "': " + notation::pdn_error_text(r.error);
    if (plies != nullptr) *plies = r.plies;
    rules::step_result.continue_jump = 0;
    return "";
}

}  // namespace

std::string play_opening(const Opening& opening, int* plies) {
    if (opening.from_pdn) return replay_opening(opening, plies);
    if (plies != nullptr) *plies = static_cast<int>(opening.moves.size());
    rules::setup_board(1);
    if (!opening.fen.empty()) {
        rules::setup_board(0);
        notation::FenPosition position;
        const notation::FenError e =
            notation::parse_fen(opening.fen.c_str(), rules::board.square_count, position);
        // Returned before place_fen, so a bad FEN puts nothing on the board.
        if (e != notation::FenError::none)
            return "bad FEN '" + opening.fen + "': " + notation::fen_error_text(e);
        notation::place_fen(position);
        // The start is taken again after the FEN is placed, and the record emptied, so that the
        // game's record begins at this position and not at the initial one.
        rules::snapshot_start();
        rules::game.start_side = rules::board.side_to_move;
        rules::game.starts_initial = 0;
        rules::game.record_count = 0;
    }
    // A jump left open by the game before must not carry over into this one.
    rules::step_result.continue_jump = 0;
    for (size_t k = 0; k < opening.moves.size(); ++k) {
        // Moves are numbered from 1 in the message. The moves before the bad one stay on the
        // board, so the caller has to give up the game.
        if (!play_move_text(opening.moves[k]))
            return "move " + std::to_string(k + 1) + " '" + opening.moves[k] + "' is not legal";
    }
    return "";
}

void random_start(uint16_t seed) {
    // Seeding first makes the start depend on the seed alone: the same seed lays out the same
    // position.
    engine::seed_random(seed);
    engine::lay_out_randomised_start();
    rules::step_result.continue_jump = 0;
}

}  // namespace tools
