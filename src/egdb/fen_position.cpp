// FEN to the database's position through the notation's parser.
#include "egdb/fen_position.h"

#include "notation/fen.h"
#include "rules/board.h"

namespace egdb {

// Converts between FEN text and the database's bit masks. Reading goes through the notation's
// parser, then sets bit n - 1 for each occupied square n; writing lists the set bits and adds the
// one back. On failure the reason is in error and side is unchanged.
bool position_of_fen(const char* text, Position& p, int& side, std::string& error) {
    notation::FenPosition fen;
    const std::string value = notation::fen_of_argument(text);
    const notation::FenError status = notation::parse_fen(value.c_str(), SQUARES, fen);
    if (status != notation::FenError::none) {
        error = std::string("bad FEN: ") + notation::fen_error_text(status);
        return false;
    }
    p = Position{};
    for (int n = 1; n <= SQUARES; ++n) {
        const int code = fen.codes[n];
        if (code == rules::EMPTY) continue;
        const int owner = (code & rules::WHITE) ? WHITE : BLACK;
        // The lowest bit of a piece code tells a king from a man, and the WHITE bit tells the
        // owner.
        const bool king = (code & 1) != 0;
        (king ? p.kings : p.men)[owner] |= bit(n - 1);
    }
    // By now p has been filled, so a caller must not use it after this failure.
    for (int s : {BLACK, WHITE}) {
        if (p.men[s] & CROWN_ROW[s]) {
            error = "bad FEN: a man on its own crown row";
            return false;
        }
    }
    side = fen.side_to_move == rules::WHITE ? WHITE : BLACK;
    return true;
}

namespace {

std::string squares_of(const Position& p, int side) {
    std::string out;
    for (int s = 0; s < SQUARES; ++s) {
        if (!(p.pieces(side) & bit(s))) continue;
        if (!out.empty()) out += ",";
        // Only kings get a letter; a side without pieces gives an empty list.
        if (p.kings[side] & bit(s)) out += "K";
        out += std::to_string(s + 1);
    }
    return out;
}

}  // namespace

std::string fen_of_position(const Position& p, int side) {
    return std::string(side == WHITE ? "W" : "B") + ":W" + squares_of(p, WHITE) + ":B" +
           squares_of(p, BLACK);
}

}  // namespace egdb
