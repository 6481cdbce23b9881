// Reading and placing FEN positions.
#include "notation/fen.h"

#include <cstring>

#include "rules/game_record.h"

namespace notation {

namespace {

// Turns FEN text into a position, puts that position on the global rules board, and writes the
// board back out as FEN. Parsing goes through a cursor that moves over the text and fills the
// caller's position square by square, with the first error ending the parse. Starting a game
// parses before it places anything, so bad text never reaches the board. Placing and writing both
// go through the board's square numbering and therefore need the board laid out first.
struct Reader {
    const char* p;
    int16_t square_count;
    FenPosition& out;
};

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

void skip_blanks(Reader& r) {
    while (is_blank(*r.p)) ++r.p;
}

// Takes the digits at the cursor and leaves n within 1 to square_count on success, which is what
// lets the caller index codes with it.
FenError read_number(Reader& r, int& n) {
    skip_blanks(r);
    if (*r.p < '0' || *r.p > '9') return FenError::bad_square;
    n = 0;
    while (*r.p >= '0' && *r.p <= '9') {
        // Stops growing n once it has four digits, so a long run of digits cannot overflow:
        // "123456" ends as 1234 while the cursor still passes every digit.
        if (n < 1000) n = n * 10 + (*r.p - '0');
        ++r.p;
    }
    if (n < 1 || n > r.square_count) return FenError::square_out_of_range;
    return FenError::none;
}

// One item of a list: [K]n or [K]n-m.
FenError read_item(Reader& r, int16_t man) {
    skip_blanks(r);
    int16_t code = man;
    if (upper(*r.p) == 'K') {
        // The low bit marks a king, and the code holds for the whole item, so "K1-3" gives three
        // kings.
        code = static_cast<int16_t>(man | 1);
        ++r.p;
    }
    int first = 0;
    if (FenError e = read_number(r, first); e != FenError::none) return e;
    int last = first;
    skip_blanks(r);
    if (*r.p == '-') {
        ++r.p;
        if (FenError e = read_number(r, last); e != FenError::none) return e;
        if (last < first) return FenError::bad_range;
    }
    for (int n = first; n <= last; ++n) {
        // Catches overlaps within a list and between the two colours, since both write into the
        // same array.
        if (r.out.codes[n] != 0) return FenError::square_taken;
        r.out.codes[n] = code;
    }
    return FenError::none;
}

// A colour and its list, after the ':'.
FenError read_list(Reader& r, bool seen[2]) {
    skip_blanks(r);
    const char c = upper(*r.p);
    if (c != 'B' && c != 'W') return FenError::bad_colour;
    const int which = c == 'W' ? 1 : 0;
    if (seen[which]) return FenError::repeated_colour;
    seen[which] = true;
    ++r.p;
    const int16_t man = which ? rules::WHITE_MAN : rules::BLACK_MAN;
    skip_blanks(r);
    // An empty list is accepted, so a side may have no pieces, as in "B:W:B1-12".
    if (*r.p == ':' || *r.p == '\0' || *r.p == '.') return FenError::none;  // no pieces
    for (;;) {
        if (FenError e = read_item(r, man); e != FenError::none) return e;
        skip_blanks(r);
        if (*r.p != ',') return FenError::none;
        // After a comma another item must follow, so "W21," ends in bad_square.
        ++r.p;
    }
}

// One colour's squares: kings one by one, men in runs of three or more
// consecutive squares as a range when asked ("B1-12" instead of twelve numbers).
void put_squares(std::string& text, int16_t side, bool ranges) {
    const rules::BoardState& b = rules::board;
    const auto man_at = [&](int n) {
        // The bound check lets the run search ask about the square after the last one.
        const int16_t code = n <= b.square_count ? b.cells[b.number_square[n]] : 0;
        return code > 0 && (code & 6) == side && (code & 1) == 0;
    };
    bool first = true;
    for (int n = 1; n <= b.square_count; ++n) {
        const int16_t code = b.cells[b.number_square[n]];
        if (code <= 0 || (code & 6) != side) continue;
        if (!first) text += ',';
        first = false;
        if (code & 1) text += 'K';
        text += std::to_string(n);
        int last = n;
        while (ranges && (code & 1) == 0 && man_at(last + 1)) ++last;
        // Men on 1, 2 and 3 become "1-3", while a pair stays "1,2": n is then not advanced and the
        // next pass writes the second man.
        if (last - n >= 2) {
            text += '-' + std::to_string(last);
            n = last;
        }
    }
}

}  // namespace

// The position is cleared first and filled as the text is read, so after an error it may hold part
// of the pieces. square_count must not exceed rules::MAX_SQUARES, the size of codes.
FenError parse_fen(const char* text, int16_t square_count, FenPosition& position) {
    position = FenPosition{};
    Reader r{text ? text : "", square_count, position};
    skip_blanks(r);
    if (*r.p == '\0') return FenError::empty;
    const char side = upper(*r.p);
    if (side != 'B' && side != 'W') return FenError::bad_side;
    position.side_to_move = side == 'W' ? rules::WHITE : rules::BLACK;
    ++r.p;
    bool seen[2] = {false, false};
    for (;;) {
        skip_blanks(r);
        // One full stop is allowed after the side or a list, before the next colon or the end.
        if (*r.p == '.') {
            ++r.p;
            skip_blanks(r);
        }
        if (*r.p == '\0') return FenError::none;
        if (*r.p != ':') return FenError::expected_colon;
        ++r.p;
        if (FenError e = read_list(r, seen); e != FenError::none) return e;
    }
}

const char* fen_error_text(FenError error) {
    switch (error) {
        case FenError::none:
            return "no error";
        case FenError::empty:
            return "the position is empty";
        case FenError::bad_side:
            return "the side to move must be B or W";
        case FenError::expected_colon:
            return "expected ':' before each colour's list";
        case FenError::bad_colour:
            return "each list must start with B or W";
        case FenError::repeated_colour:
            return "a colour is listed twice";
        case FenError::bad_square:
            return "expected a square number";
        case FenError::square_out_of_range:
            return "a square number is off the board";
        case FenError::square_taken:
            return "a square is listed twice";
        case FenError::bad_range:
            return "a range ends below its start";
    }
    return "bad position";
}

void place_fen(const FenPosition& position) {
    rules::BoardState& b = rules::board;
    for (int n = 1; n <= b.square_count; ++n) b.cells[b.number_square[n]] = position.codes[n];
    b.side_to_move = position.side_to_move;
}

// The board is laid out before parsing because its square_count bounds the square numbers.
FenError start_game_at_fen(const char* text, FenPosition& position) {
    rules::setup_board(1);
    const FenError error = parse_fen(text, rules::board.square_count, position);
    if (error != FenError::none) return error;
    int16_t initial[rules::BOARD_CELLS];
    // Keeps the initial cells for the comparison below, as the board is about to be overwritten.
    std::memcpy(initial, rules::board.cells, sizeof initial);
    rules::setup_board(0);
    place_fen(position);
    const bool standard = position.side_to_move == rules::BLACK &&
                          std::memcmp(initial, rules::board.cells, sizeof initial) == 0;
    rules::game.starts_initial = standard ? 1 : 0;
    rules::snapshot_start();
    rules::game.start_side = rules::board.side_to_move;
    return FenError::none;
}

std::string fen_of_argument(const char* text) {
    const std::string all(text ? text : "");
    const size_t first = all.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || all[first] != '[') return all;
    const size_t open = all.find('"', first);
    const size_t close = open == std::string::npos ? open : all.find('"', open + 1);
    const size_t name = all.find_first_not_of(" \t", first + 1);
    // The close test comes first: a quote found after the bracket guarantees that name is a valid
    // index for compare.
    if (close == std::string::npos || all.compare(name, 3, "FEN") != 0) return all;
    return all.substr(open + 1, close - open - 1);
}

// A side without pieces leaves just its letter, as in ":W", which parse_fen reads back as an empty
// list.
std::string board_fen(bool ranges) {
    const rules::BoardState& b = rules::board;
    std::string text(b.side_to_move == rules::WHITE ? "W" : "B");
    for (const int16_t side : {rules::WHITE, rules::BLACK}) {
        text += side == rules::WHITE ? ":W" : ":B";
        put_squares(text, side, ranges);
    }
    return text;
}

}  // namespace notation
