// Writing the game in play as PDN: its tags, the comment, and the record's
// steps grouped into numbered moves, captures with every landing square.
#include <cstring>

#include "notation/fen.h"
#include "notation/pdn.h"
#include "rules/game_record.h"
#include "rules/game_snapshot.h"
#include "rules/make_step.h"
#include "rules/move_text.h"

namespace notation {

namespace {

constexpr size_t LINE_LIMIT = 79;  // every line stays under 80 characters

// One move: the from-cell and each landing cell.
using Path = std::vector<rules::Square>;

// The record played again from its start, as the replay does, the steps of
// one piece's multi-jump gathered into one move. A step that does not fit
// ends the list. A record that stops inside a multi-jump (a game saved
// between two hops) keeps only its whole moves: the hops of the last one are
// set apart, and the board ends on the position after the last whole move.
struct Replayed {
    std::vector<Path> moves;
    Path unfinished;  // the hops made of a move not finished; empty when none
    int16_t first_side = rules::BLACK;
    bool standard_start = true;  // the variant's initial position, Black to move
};

// A move begun and not finished comes off the list, and the board goes back
// to the position before it (`before`), its side to move.
void set_apart_unfinished(Replayed& r, const rules::BoardState& before) {
    r.unfinished = std::move(r.moves.back());
    r.moves.pop_back();
    rules::board = before;
}

Replayed replay_into_moves() {
    Replayed r;
    rules::GameRecord& game = rules::game;
    const int16_t n =
        game.record_count > rules::RECORD_CAPACITY ? rules::RECORD_CAPACITY : game.record_count;
    const int16_t starts_initial = game.starts_initial;
    rules::setup_board(1);
    game.starts_initial = starts_initial;
    if (starts_initial == 0) {
        int16_t initial[rules::BOARD_CELLS];
        std::memcpy(initial, rules::board.cells, sizeof initial);
        std::memcpy(rules::board.cells, game.start_position, sizeof rules::board.cells);
        rules::sanitize_cells(rules::board.cells);
        rules::board.side_to_move = game.start_side == rules::WHITE ? rules::WHITE : rules::BLACK;
        r.standard_start = std::memcmp(initial, rules::board.cells, sizeof initial) == 0;
    }
    r.first_side = rules::board.side_to_move;
    std::vector<Path>& moves = r.moves;
    bool continuing = false;
    static rules::BoardState before_move;  // the position the move being gathered started from
    for (int k = 1; k <= n; ++k) {
        const uint16_t entry = static_cast<uint16_t>(game.record[k]);
        const rules::Square from = static_cast<rules::Square>(entry >> 8);
        const rules::Square to = static_cast<rules::Square>(entry & 0xFF);
        const int16_t side = static_cast<int16_t>(rules::board.cells[from] & 6);
        if (side == rules::BLACK || side == rules::WHITE) rules::board.side_to_move = side;
        if (moves.empty()) r.first_side = rules::board.side_to_move;
        if (!continuing) before_move = rules::board;
        if (rules::make_game_move(from, to, 0) == 1) break;
        if (!continuing) moves.push_back(Path{from});
        moves.back().push_back(to);
        continuing = rules::step_result.continue_jump == 1;
    }
    if (continuing) {
        set_apart_unfinished(r, before_move);
    } else if (!moves.empty()) {
        rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
    }
    r.standard_start = r.standard_start && r.first_side == rules::BLACK;
    return r;
}

std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' || c == '\r' ? ' ' : c;
    }
    return out + "\"";
}

void put_tag(std::string& out, const char* name, const std::string& value) {
    out += "[";
    out += name;
    out += " ";
    out += quoted(value.empty() ? "?" : value);
    out += "]\n";
}

// "21" for the standard board; the full form with the size and the corner
// for any other.
std::string game_type() {
    const rules::Variant& v = rules::variant;
    if (v.width == 8 && v.height == 8 && v.corner_parity == 0) return "21";
    const int bottom_left = (1 + v.height) % 2;  // playable when != parity
    const int invert = bottom_left == v.corner_parity ? 1 : 0;
    return "21,B," + std::to_string(v.width) + "," + std::to_string(v.height) + ",N1," +
           std::to_string(invert);
}

// Words joined by single spaces into lines under the limit.
struct Flow {
    std::string out;
    size_t line = 0;
    void word(const std::string& w) {
        if (line > 0 && line + 1 + w.size() > LINE_LIMIT) {
            out += '\n';
            line = 0;
        }
        if (line > 0) {
            out += ' ';
            ++line;
        }
        out += w;
        line += w.size();
    }
    // Each word of the text, as split at its spaces.
    void words(const std::string& text) {
        size_t start = 0;
        for (;;) {
            const size_t space = text.find(' ', start);
            word(text.substr(start, space == std::string::npos ? space : space - start));
            if (space == std::string::npos) break;
            start = space + 1;
        }
    }
    void end_line() {
        if (line > 0) out += '\n';
        line = 0;
    }
};

// The comment split at its spaces, so a line break stands for one space.
void put_comment(Flow& flow, const char* comment) {
    const std::string text = cp437_to_utf8(comment);
    if (text.find_first_not_of(' ') == std::string::npos) return;
    std::string clean;
    for (char c : text) clean += c == '}' ? ')' : c;
    flow.word("{");
    flow.words(clean);
    flow.word("}");
    flow.end_line();
}

std::string move_text(const Path& path) {
    char text[rules::MOVE_TEXT_SIZE];
    rules::write_move_text(text, sizeof text, path.data(), static_cast<int>(path.size()), true);
    return text;
}

// Says which move was left out because the game was saved inside it.
void put_unfinished_note(Flow& flow, const Path& hops) {
    flow.words("{ saved in the middle of a multi-jump: the capture begun with " + move_text(hops) +
               " is not written }");
}

void put_moves(Flow& flow, const std::vector<Path>& moves, int16_t first_side) {
    const int offset = first_side == rules::WHITE ? 1 : 0;  // White's move is the second of a pair
    for (size_t i = 0; i < moves.size(); ++i) {
        const size_t half = i + static_cast<size_t>(offset);
        std::string w;
        if (half % 2 == 0) {
            w = std::to_string(half / 2 + 1) + ". ";
        } else if (i == 0) {
            w = "1... ";
        }
        flow.word(w + move_text(moves[i]));
    }
}

void put_header(std::string& out, const PdnHeader& h, const char* result, bool standard_start) {
    const rules::Variant& v = rules::variant;
    put_tag(out, "Event", h.event);
    put_tag(out, "Date", h.date);
    put_tag(out, "Black", h.black);
    put_tag(out, "White", h.white);
    put_tag(out, "Result", result);
    put_tag(out, "GameType", game_type());
    static const char* const rule_names[] = {"Normal", "Kamikazi", "KingRace"};
    if (v.rule_mode == rules::Kamikazi || v.rule_mode == rules::KingRace)
        put_tag(out, "TavroRules", rule_names[v.rule_mode]);
    if (!standard_start) {
        put_tag(out, "SetUp", "1");
        put_tag(out, "FEN", board_fen(true));
    } else if (v.men_per_side != rules::default_men(v.width, v.height)) {
        put_tag(out, "TavroMen", std::to_string(v.men_per_side));
    }
    for (const PdnTag& tag : h.extra) put_tag(out, tag.name.c_str(), tag.value);
}

}  // namespace

const char* pdn_result_of_board() {
    switch (rules::game_winner()) {
        case 1:
            return "1-0";
        case 2:
            return "0-1";
        default:
            return "*";
    }
}

std::string write_pdn_game(const PdnHeader& header) {
    // The replay below goes through the game's own state; all of it comes back.
    static rules::GameSnapshot kept;
    kept.take();

    const Replayed replayed = replay_into_moves();
    const char* result = header.result.empty() ? pdn_result_of_board() : header.result.c_str();
    // The FEN tag reads the start position off the board.
    if (!replayed.standard_start) {
        std::memcpy(rules::board.cells, rules::game.start_position, sizeof rules::board.cells);
        rules::sanitize_cells(rules::board.cells);
        rules::board.side_to_move = replayed.first_side;
    }
    std::string out;
    put_header(out, header, result, replayed.standard_start);
    out += '\n';
    Flow flow;
    put_comment(flow, rules::game.game_comment);
    put_moves(flow, replayed.moves, replayed.first_side);
    if (!replayed.unfinished.empty()) put_unfinished_note(flow, replayed.unfinished);
    flow.word(result);
    flow.end_line();
    out += flow.out;
    out += '\n';

    kept.restore();
    return out;
}

}  // namespace notation
