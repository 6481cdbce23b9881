// Playing a PDN game on the rules: the variant and start from its tags, then
// every move through the game's own move code, with short captures matched
// against the captures the position really has.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "notation/fen.h"
#include "notation/pdn.h"
#include "platform/parse_text.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/move_text.h"
#include "rules/movegen.h"

namespace notation {

namespace {

// A multi-jump's cells: the from-cell and at most one landing per piece taken.
constexpr int MAX_PATH = 48;
// Capture sequences tried for one move before giving up on telling them apart.
constexpr int CAPTURE_NODE_BUDGET = 50000;

// A tag's number as PDN writers give it: blanks before it and a plus sign
// allowed, at most six characters in all.
bool parse_int(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 6) return false;
    std::string_view rest(text.c_str());  // up to a NUL, as a C string reads
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    if (rest.size() > 1 && rest[0] == '+' && rest[1] >= '0' && rest[1] <= '9')
        rest.remove_prefix(1);
    return platform::parse_number(rest, low, high, value);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    for (std::string& part : parts) part = platform::trimmed(part);
    return parts;
}

// "21", or the full form "21,B,8,8,N1,0": type, first colour, width, height,
// notation, and whether the bottom-left corner is not a playing square.
// Moves are read as square numbers only, so a notation other than N is refused.
PdnError read_game_type(const std::string& value, rules::Variant& v) {
    const std::vector<std::string> parts = split(value, ',');
    int type = 0;
    if (!parse_int(parts[0], 0, 999, type) || type != 21) return PdnError::bad_game_type;
    if (parts.size() == 1) return PdnError::none;
    if (parts.size() < 4 || parts.size() > 6) return PdnError::bad_game_type;
    int width = 0;
    int height = 0;
    if ((parts[1] != "B" && parts[1] != "W") || !parse_int(parts[2], 4, 10, width) ||
        !parse_int(parts[3], 4, 10, height)) {
        return PdnError::bad_game_type;
    }
    if (parts.size() >= 5 && !parts[4].empty() && parts[4][0] != 'N') return PdnError::notation;
    int invert = 0;
    if (parts.size() == 6 && !parse_int(parts[5], 0, 1, invert)) return PdnError::bad_game_type;
    v.width = static_cast<int16_t>(width);
    v.height = static_cast<int16_t>(height);
    // The bottom-left cell (1, height) is playable when (1 + height) % 2 != parity.
    const int bottom_left = (1 + height) % 2;
    v.corner_parity = static_cast<int16_t>(invert ? bottom_left : 1 - bottom_left);
    v.men_per_side = rules::default_men(v.width, v.height);
    return PdnError::none;
}

// Whether the GameType says White makes the first move of the game.
bool white_starts(const PdnGame& game) {
    const std::string* type = find_tag(game, "GameType");
    if (type == nullptr) return false;
    const std::vector<std::string> parts = split(*type, ',');
    return parts.size() > 1 && parts[1] == "W";
}

std::string lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

bool read_rules_tag(const std::string& value, int16_t& rule_mode) {
    static const char* const names[] = {"normal", "kamikazi", "kingrace"};
    for (int16_t k = 0; k < 3; ++k) {
        if (lower(platform::trimmed(value)) == names[k]) {
            rule_mode = k;
            return true;
        }
    }
    return false;
}

PdnReplay set_up_error(PdnError error, const std::string& text) {
    PdnReplay r;
    r.error = error;
    r.text = text;
    return r;
}

rules::Square cell_of_number(int n) {
    const rules::BoardState& b = rules::board;
    return n >= 1 && n <= b.square_count ? b.number_square[n] : 0;
}

// The start: the FEN's position, or the variant's initial one with the side
// the GameType names to move first (a FEN names its own side).
PdnReplay set_up_start(const PdnGame& game) {
    rules::setup_board(1);
    const std::string* fen = find_tag(game, "FEN");
    if (fen == nullptr) {
        if (white_starts(game)) {
            rules::board.side_to_move = rules::WHITE;
            rules::game.starts_initial = 0;
            rules::snapshot_start();
            rules::game.start_side = rules::WHITE;
        }
        return {};
    }
    FenPosition position;
    if (start_game_at_fen(fen->c_str(), position) != FenError::none)
        return set_up_error(PdnError::bad_fen, *fen);
    return {};
}

void take_comment(const PdnGame& game) {
    const std::string text = utf8_to_cp437(game.comment);
    const size_t length = std::min<size_t>(text.size(), rules::GAME_COMMENT_LENGTH);
    std::memcpy(rules::game.game_comment, text.data(), length);
    rules::game.game_comment[length] = '\0';
}

// The captures of one move that fit its text, found by playing them out on
// the board and taking each back. Routes that take the same men to the same
// square leave the same board: they count as one.
struct CaptureMatch {
    std::vector<rules::Square> wanted;  // the landing cells written, the last one the end
    // Matches a route that stops at the last square written while the same
    // piece could capture on: how a move cut short inside a multi-jump looks.
    bool stopped = false;
    rules::Square path[MAX_PATH] = {};
    rules::Square found[MAX_PATH] = {};
    int16_t found_cells[rules::BOARD_CELLS] = {};
    int found_length = 0;
    int matches = 0;
    int nodes = 0;
    bool gave_up = false;
};

void note_match(CaptureMatch& m, int length) {
    if (m.matches > 0 &&
        std::memcmp(m.found_cells, rules::board.cells, sizeof m.found_cells) == 0) {
        return;  // the same men taken, the same square reached
    }
    if (++m.matches == 1) {
        m.found_length = length;
        std::memcpy(m.found, m.path, sizeof m.path);
        std::memcpy(m.found_cells, rules::board.cells, sizeof m.found_cells);
    }
}

// `matched`: how many of the landings written before the last one the route
// has passed so far, in their order.
void search_captures(CaptureMatch& m, int depth, size_t matched) {
    const rules::Square at = m.path[depth];
    rules::Square targets[4];
    int target_count = 0;
    for (int k = 1; k <= rules::moves.move_count && target_count < 4; ++k) {
        if (rules::moves.move_from[k] == at)
            targets[target_count++] = static_cast<rules::Square>(at + rules::moves.move_step[k]);
    }
    for (int t = 0; t < target_count; ++t) {
        if (++m.nodes > CAPTURE_NODE_BUDGET || depth + 2 >= MAX_PATH ||
            rules::game.record_count >= rules::RECORD_CAPACITY) {
            m.gave_up = true;
            return;
        }
        int16_t cells[rules::BOARD_CELLS];
        std::memcpy(cells, rules::board.cells, sizeof cells);
        const int16_t count = rules::game.record_count;
        if (rules::make_game_move(at, targets[t], 0) != 0) continue;
        m.path[depth + 1] = targets[t];
        size_t next = matched;
        if (next + 1 < m.wanted.size() && m.wanted[next] == targets[t]) ++next;
        const bool goes_on = rules::step_result.continue_jump == 1;
        const bool at_end = next + 1 == m.wanted.size() && targets[t] == m.wanted.back();
        if (at_end && goes_on == m.stopped) note_match(m, depth + 2);
        if (goes_on) search_captures(m, depth + 1, next);
        std::memcpy(rules::board.cells, cells, sizeof cells);
        rules::game.record_count = count;
        if (m.gave_up) return;
    }
}

// Whether the move's squares fit a capture that stops while it could go on.
bool stops_inside_capture(CaptureMatch& m, rules::Square from) {
    m.stopped = true;
    m.matches = 0;
    m.nodes = 0;
    m.gave_up = false;
    rules::find_legal_move(from, -1);  // the root list again: the first pass overwrote it
    search_captures(m, 0, 0);
    return m.matches > 0;
}

PdnError play_capture(const PdnMove& move, rules::Square from) {
    CaptureMatch m;
    for (size_t k = 1; k < move.squares.size(); ++k)
        m.wanted.push_back(cell_of_number(move.squares[k]));
    m.path[0] = from;
    search_captures(m, 0, 0);
    if (m.gave_up && rules::game.record_count + 1 >= rules::RECORD_CAPACITY)
        return PdnError::record_full;
    if (m.matches > 1 || (m.gave_up && m.matches > 0)) return PdnError::ambiguous_capture;
    if (m.matches == 0) {
        const rules::Square to = m.wanted.back();
        const bool plain = move.squares.size() == 2 && !move.capture && to != 0 &&
                           rules::is_step_offset(to - from) &&
                           rules::board.cells[to] == rules::EMPTY;
        if (plain) return PdnError::capture_compulsory;
        return !m.gave_up && stops_inside_capture(m, from) ? PdnError::capture_goes_on
                                                           : PdnError::not_legal;
    }
    for (int k = 0; k + 1 < m.found_length; ++k)
        rules::make_game_move(m.found[k], m.found[k + 1], 0);
    return PdnError::none;
}

PdnError play_move(const PdnMove& move) {
    if (!move.readable) return PdnError::unreadable_move;
    const rules::Square from = cell_of_number(move.squares[0]);
    if (from == 0 || (rules::board.cells[from] & rules::board.side_to_move) == 0)
        return PdnError::no_such_piece;
    if (rules::game.record_count >= rules::RECORD_CAPACITY) return PdnError::record_full;
    rules::find_legal_move(from, -1);
    if (rules::moves.capture_found == 1) return play_capture(move, from);
    const rules::Square to = cell_of_number(move.squares[1]);
    if (move.squares.size() != 2 || to == 0 || rules::find_legal_move(from, to) == 0)
        return PdnError::not_legal;
    rules::make_game_move(from, to, 0);
    return PdnError::none;
}

}  // namespace

const char* pdn_error_text(PdnError error) {
    switch (error) {
        case PdnError::none:
            return "ok";
        case PdnError::bad_game_type:
            return "not English draughts on a board of 4 to 10 squares a side";
        case PdnError::notation:
            return "not number notation: tavro reads moves as square numbers only";
        case PdnError::bad_variant:
            return "a TavroRules or TavroMen tag out of range";
        case PdnError::bad_fen:
            return "a FEN that does not fit the board";
        case PdnError::unreadable_move:
            return "not a move";
        case PdnError::no_such_piece:
            return "no such piece";
        case PdnError::not_legal:
            return "not a legal move";
        case PdnError::capture_compulsory:
            return "a capture was compulsory";
        case PdnError::ambiguous_capture:
            return "ambiguous short capture";
        case PdnError::capture_goes_on:
            return "the capture goes on";
        case PdnError::record_full:
            return "more steps than the game record holds";
        case PdnError::ends_in_comment:
            return "the file ends inside a comment";
        case PdnError::ends_in_tag:
            return "the file ends inside a tag";
        case PdnError::ends_in_variation:
            return "the file ends inside a variation";
    }
    return "bad game";
}

bool pdn_variant(const PdnGame& game, int16_t rule_mode, rules::Variant& v, PdnReplay& report) {
    v = rules::Variant{};
    v.rule_mode = rule_mode;
    if (const std::string* type = find_tag(game, "GameType")) {
        const PdnError error = read_game_type(*type, v);
        if (error != PdnError::none) {
            report = set_up_error(error, *type);
            return false;
        }
    }
    if (const std::string* mode = find_tag(game, "TavroRules");
        mode && !read_rules_tag(*mode, v.rule_mode)) {
        report = set_up_error(PdnError::bad_variant, *mode);
        return false;
    }
    if (const std::string* men = find_tag(game, "TavroMen")) {
        int n = 0;
        if (!parse_int(platform::trimmed(*men), 1, v.width * v.height / 4, n)) {
            report = set_up_error(PdnError::bad_variant, *men);
            return false;
        }
        v.men_per_side = static_cast<int16_t>(n);
    }
    return true;
}

// The error of a game whose text was cut off inside something, at ply.
static PdnReplay cut_error(const PdnGame& game, int ply) {
    PdnReplay r = set_up_error(game.cut == PdnCut::comment ? PdnError::ends_in_comment
                               : game.cut == PdnCut::tag   ? PdnError::ends_in_tag
                                                           : PdnError::ends_in_variation,
                               game.cut_text);
    r.ply = ply;
    r.plies = ply > 0 ? ply - 1 : 0;
    return r;
}

PdnReplay replay_pdn_game(const PdnGame& game, int16_t rule_mode) {
    // A tag cut off is part of the set-up: nothing of the game is taken.
    if (game.cut == PdnCut::tag) return cut_error(game, 0);
    PdnReplay report;
    rules::Variant v;
    if (!pdn_variant(game, rule_mode, v, report)) return report;
    rules::variant = v;
    report = set_up_start(game);
    if (report.error != PdnError::none) {
        rules::setup_board(1);
        return report;
    }
    take_comment(game);
    rules::step_result.continue_jump = 0;
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const PdnError error = play_move(game.moves[i]);
        if (error != PdnError::none) {
            report.error = error;
            report.ply = static_cast<int>(i + 1);
            report.text = game.moves[i].text;
            return report;
        }
        report.plies = static_cast<int>(i + 1);
        rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
    }
    if (game.cut != PdnCut::none) return cut_error(game, report.plies + 1);
    return report;
}

}  // namespace notation
