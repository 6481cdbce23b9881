// Taking PDN text apart into games: tags, moves as written, the first
// comment and the result. One pass over the bytes, never past their end.
#include <cstring>

#include "engine/pdn.h"
#include "engine/pdn_internal.h"

namespace engine {

namespace {

constexpr int16_t SQUARE_CAP = 1000;  // larger square numbers are all off every board

struct Cursor {
    const char* p;
    const char* end;
    bool at_end() const { return p >= end; }
    char peek(size_t k = 0) const { return static_cast<size_t>(end - p) > k ? p[k] : '\0'; }
};

// A NUL in the text counts as a blank.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '\0';
}
// Whether c is one of the characters of set (never the NUL that ends it).
bool in_set(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
// Where a word of move text ends.
bool ends_word(char c) {
    return is_space(c) || in_set(c, "{}();[]$\"");
}
bool is_name_char(char c) {
    return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

void skip_line(Cursor& c) {
    while (!c.at_end() && *c.p != '\n') ++c.p;
}

// A comment's text with each line break turned into one space and the
// blanks at both ends taken off.
std::string comment_text(const char* begin, const char* end) {
    std::string out;
    for (const char* p = begin; p < end; ++p) {
        if (*p == '\r' && p + 1 < end && p[1] == '\n') continue;
        out += *p == '\r' || *p == '\n' ? ' ' : *p;
    }
    const size_t first = out.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

// After '{': up to the closing '}' (comments do not nest), or the end.
std::string read_brace_comment(Cursor& c) {
    ++c.p;
    const char* begin = c.p;
    while (!c.at_end() && *c.p != '}') ++c.p;
    const char* end = c.p;
    if (!c.at_end()) ++c.p;
    return comment_text(begin, end);
}

// After ';': the rest of the line.
std::string read_line_comment(Cursor& c) {
    ++c.p;
    const char* begin = c.p;
    skip_line(c);
    return comment_text(begin, c.p);
}

// At '(': the variation and every one nested in it, comments included.
void skip_variation(Cursor& c) {
    int64_t depth = 0;
    while (!c.at_end()) {
        const char ch = *c.p;
        if (ch == '{') {
            read_brace_comment(c);
            continue;
        }
        if (ch == ';') {
            skip_line(c);
            continue;
        }
        ++c.p;
        if (ch == '(') ++depth;
        if (ch == ')' && --depth == 0) return;
    }
}

// At '[': a tag [Name "value"], the value with \" and \\ escapes and ending
// at the line's end at the latest. False when it is no tag.
bool read_tag(Cursor& c, PdnTag& tag) {
    ++c.p;
    while (!c.at_end() && (*c.p == ' ' || *c.p == '\t')) ++c.p;
    std::string name;
    while (!c.at_end() && is_name_char(*c.p)) name += *c.p++;
    while (!c.at_end() && (*c.p == ' ' || *c.p == '\t')) ++c.p;
    if (name.empty() || c.peek() != '"') {
        while (!c.at_end() && *c.p != ']' && *c.p != '\n') ++c.p;
        if (!c.at_end() && *c.p == ']') ++c.p;
        return false;
    }
    ++c.p;
    std::string value;
    while (!c.at_end() && *c.p != '"' && *c.p != '\n' && *c.p != '\r') {
        if (*c.p == '\\' && (c.peek(1) == '"' || c.peek(1) == '\\')) ++c.p;
        value += *c.p++;
    }
    while (!c.at_end() && *c.p != ']' && *c.p != '\n') ++c.p;
    if (!c.at_end() && *c.p == ']') ++c.p;
    tag.name = name;
    tag.value = as_utf8(value);
    return true;
}

bool is_result(const std::string& word) {
    static const char* const results[] = {"1-0", "0-1", "1/2-1/2", "2-0", "0-2", "1-1", "0-0", "*"};
    for (const char* r : results) {
        if (word == r) return true;
    }
    return false;
}

// A move in number notation: squares joined by '-', 'x' or ':', then marks
// such as "!?", "*" (a forced move) or "+". False when the word is none.
bool parse_move(const std::string& word, PdnMove& move) {
    move = PdnMove{};
    size_t i = 0;
    for (;;) {
        if (i >= word.size() || !is_digit(word[i])) return false;
        int n = 0;
        while (i < word.size() && is_digit(word[i])) {
            if (n < SQUARE_CAP) n = n * 10 + (word[i] - '0');
            ++i;
        }
        move.squares.push_back(static_cast<int16_t>(n < SQUARE_CAP ? n : SQUARE_CAP));
        if (i >= word.size() || !in_set(word[i], "-xX:")) break;
        if (word[i] != '-') move.capture = true;
        ++i;
    }
    move.text = word.substr(0, i);
    while (i < word.size() && in_set(word[i], "!?*+#")) ++i;
    return i == word.size() && move.squares.size() >= 2;
}

// What the reader knows of the game it is reading.
struct GameState {
    PdnGame game;
    bool open = false;      // a tag or some move text has been seen
    bool in_moves = false;  // move text has been seen: the next tag starts a new game
    bool comment_taken = false;
};

void close_game(GameState& s, std::vector<PdnGame>& games) {
    if (s.open) games.push_back(std::move(s.game));
    s = GameState{};
}

void note_comment(GameState& s, const std::string& text) {
    if (s.comment_taken || !s.game.moves.empty()) return;
    s.game.comment = as_utf8(text);
    s.comment_taken = true;
}

// A word of move text: a move number, a move, a result or something else.
void read_word(Cursor& c, GameState& s, std::vector<PdnGame>& games) {
    const char* begin = c.p;
    if (is_digit(*c.p)) {
        const char* q = c.p;
        while (q < c.end && is_digit(*q)) ++q;
        if (q < c.end && *q == '.') {  // "12." or "12...": a move number
            while (q < c.end && *q == '.') ++q;
            c.p = q;
            s.open = s.in_moves = true;
            return;
        }
    }
    ++c.p;  // the main loop sent no blank or mark here, so the word has one character at least
    while (!c.at_end() && !ends_word(*c.p)) ++c.p;
    const std::string word(begin, c.p);
    s.open = true;
    if (is_result(word)) {
        s.game.result = word;
        close_game(s, games);
        return;
    }
    s.in_moves = true;
    if (word.find_first_not_of("0123456789") == std::string::npos) return;  // "12" unpunctuated
    if (word.find_first_not_of('.') == std::string::npos) return;           // "..."
    PdnMove move;
    if (!parse_move(word, move)) {
        move = PdnMove{};
        move.text = as_utf8(word);
        move.readable = false;
    }
    s.game.moves.push_back(std::move(move));
}

}  // namespace

std::vector<PdnGame> read_pdn(const char* text, size_t size) {
    Cursor c{text, text + size};
    if (size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) c.p += 3;
    std::vector<PdnGame> games;
    GameState s;
    while (!c.at_end()) {
        const char ch = *c.p;
        if (is_space(ch) || ch == ')' || ch == ']' || ch == '}' || ch == '"' || ch == '!' ||
            ch == '?') {
            ++c.p;
        } else if (ch == '[') {
            if (s.in_moves) close_game(s, games);
            PdnTag tag;
            if (read_tag(c, tag)) {
                s.open = true;
                s.game.tags.push_back(std::move(tag));
            }
        } else if (ch == '{') {
            note_comment(s, read_brace_comment(c));
        } else if (ch == ';') {
            note_comment(s, read_line_comment(c));
        } else if (ch == '(') {
            skip_variation(c);
        } else if (ch == '$') {
            ++c.p;
            while (!c.at_end() && is_digit(*c.p)) ++c.p;
        } else {
            read_word(c, s, games);
        }
    }
    close_game(s, games);
    return games;
}

const std::string* find_tag(const PdnGame& game, const char* name) {
    for (const PdnTag& tag : game.tags) {
        if (tag.name == name) return &tag.value;
    }
    return nullptr;
}

}  // namespace engine
