// Taking PDN text apart into games: tags, moves as written, the first
// comment and the result. One pass over the bytes, a block at a time, never
// past their end.
#include <cstring>

#include "notation/pdn.h"
#include "notation/pdn_internal.h"
#include "rules/game_record.h"

namespace notation {

namespace {

constexpr int16_t SQUARE_CAP = 1000;  // larger square numbers are all off every board
constexpr size_t BLOCK_BYTES = 64 * 1024;
// What one game keeps; the text past it is read over.
constexpr size_t WORD_CAP = 256;  // a longer word is no move
constexpr size_t NAME_CAP = 64;
constexpr size_t TEXT_CAP = 1024;  // of a tag's value or a comment
constexpr size_t TAG_CAP = 256;
constexpr size_t MOVE_CAP = rules::RECORD_CAPACITY + 1;  // the move after these never fits
constexpr size_t EXCERPT_CAP = 15;                       // of a cut-off comment, tag or variation

// The text a block at a time: p..end are the bytes at hand, and at_end()
// and peek() read the next block when they run out. No pointer into the
// block is kept across those calls, as a read moves the bytes left over.
struct Cursor {
    const char* p = nullptr;
    const char* end = nullptr;
    PdnSource source;  // empty for text in memory
    std::unique_ptr<char[]> block;
    bool ended = false;   // the source has given its last byte
    bool failed = false;  // a read failed
    PdnCut cut = PdnCut::none;
    std::string cut_text;

    bool at_end() { return p >= end && !refill(); }
    char peek(size_t k = 0) {
        while (static_cast<size_t>(end - p) <= k && refill()) {
        }
        return static_cast<size_t>(end - p) > k ? p[k] : '\0';
    }
    // The text ended inside a comment, tag or variation; the innermost one counts.
    void cut_inside(PdnCut what, const std::string& text) {
        if (cut != PdnCut::none) return;
        cut = what;
        cut_text = text;
    }

    // The bytes left moved to the block's start, and more read behind them;
    // false when none came.
    bool refill() {
        if (!source || ended || failed) return false;
        const size_t left = static_cast<size_t>(end - p);
        if (left >= BLOCK_BYTES) return false;  // never: only a peek of a few bytes leaves some
        if (left > 0) std::memmove(block.get(), p, left);
        const int64_t got = source(block.get() + left, BLOCK_BYTES - left);
        p = block.get();
        end = block.get() + left + (got > 0 ? got : 0);
        if (got < 0) failed = true;
        if (got == 0) ended = true;
        return got > 0;
    }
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

// The first `cap` bytes of text, cut back to a whole UTF-8 sequence.
std::string clipped(const std::string& text, size_t cap) {
    if (text.size() <= cap) return text;
    size_t n = cap;
    while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

// A comment's text as it is read: each line break turned into one space,
// the blanks at both ends taken off (by finish()), at most TEXT_CAP bytes.
struct CommentText {
    std::string out;
    bool after_cr = false;
    void add(char ch) {
        const bool skip = ch == '\n' && after_cr;  // CR LF is one line break
        after_cr = ch == '\r';
        if (skip) return;
        if (ch == '\r' || ch == '\n') ch = ' ';
        if (out.empty() && (ch == ' ' || ch == '\t')) return;
        if (out.size() <= TEXT_CAP) out += ch;
    }
    std::string finish() const {
        const std::string text = clipped(out, TEXT_CAP);
        const size_t last = text.find_last_not_of(" \t");
        return last == std::string::npos ? std::string() : text.substr(0, last + 1);
    }
};

// After '{': up to the closing '}' (comments do not nest), or the end.
std::string read_brace_comment(Cursor& c) {
    ++c.p;
    CommentText text;
    while (!c.at_end() && *c.p != '}') text.add(*c.p++);
    if (c.at_end()) {
        c.cut_inside(PdnCut::comment, "{" + clipped(text.out, EXCERPT_CAP));
    } else {
        ++c.p;
    }
    return text.finish();
}

// After ';': the rest of the line.
std::string read_line_comment(Cursor& c) {
    ++c.p;
    CommentText text;
    while (!c.at_end() && *c.p != '\n') text.add(*c.p++);
    return text.finish();
}

// The next bytes of the text, up to the line's end, to name what starts there.
std::string excerpt(Cursor& c) {
    std::string text;
    for (size_t k = 0; k < EXCERPT_CAP; ++k) {
        const char ch = c.peek(k);
        if (ch == '\0' || ch == '\n' || ch == '\r') break;
        text += ch;
    }
    return clipped(text, EXCERPT_CAP);
}

// At '(': the variation and every one nested in it, comments included.
void skip_variation(Cursor& c) {
    const std::string start = excerpt(c);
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
    c.cut_inside(PdnCut::variation, start);
}

// To the tag's ']' (taken) or its line's end; the text ending first cuts
// the tag off. `seen` is what was read of it.
void close_tag(Cursor& c, const std::string& seen) {
    while (!c.at_end() && *c.p != ']' && *c.p != '\n') ++c.p;
    if (c.at_end()) {
        c.cut_inside(PdnCut::tag, clipped(seen, EXCERPT_CAP));
    } else if (*c.p == ']') {
        ++c.p;
    }
}

// At '[': a tag [Name "value"], the value with \" and \\ escapes and ending
// at the line's end at the latest. False when it is no tag.
bool read_tag(Cursor& c, PdnTag& tag) {
    ++c.p;
    while (!c.at_end() && (*c.p == ' ' || *c.p == '\t')) ++c.p;
    std::string name;
    while (!c.at_end() && is_name_char(*c.p)) {
        if (name.size() < NAME_CAP) name += *c.p;
        ++c.p;
    }
    while (!c.at_end() && (*c.p == ' ' || *c.p == '\t')) ++c.p;
    if (name.empty() || c.peek() != '"') {
        close_tag(c, "[" + name);
        return false;
    }
    ++c.p;
    std::string value;
    while (!c.at_end() && *c.p != '"' && *c.p != '\n' && *c.p != '\r') {
        if (*c.p == '\\' && (c.peek(1) == '"' || c.peek(1) == '\\')) ++c.p;
        if (value.size() <= TEXT_CAP) value += *c.p;
        ++c.p;
    }
    close_tag(c, "[" + name + " \"" + value);
    tag.name = name;
    tag.value = as_utf8(clipped(value, TEXT_CAP));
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

// The game read is handed on through `games`, which the reader empties
// before it reads on.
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
    std::string word;
    bool overlong = false;
    const auto take = [&](char ch) {
        if (word.size() < WORD_CAP) {
            word += ch;
        } else {
            overlong = true;
        }
    };
    if (is_digit(*c.p)) {
        while (!c.at_end() && is_digit(*c.p)) take(*c.p++);
        if (!c.at_end() && *c.p == '.') {  // "12." or "12...": a move number
            while (!c.at_end() && *c.p == '.') ++c.p;
            s.open = s.in_moves = true;
            return;
        }
    } else {
        take(*c.p++);  // the main loop sent no blank or mark here, so the word has one character at
                       // least
    }
    while (!c.at_end() && !ends_word(*c.p)) take(*c.p++);
    s.open = true;
    if (!overlong && is_result(word)) {
        s.game.result = word;
        close_game(s, games);
        return;
    }
    s.in_moves = true;
    if (!overlong && word.find_first_not_of("0123456789") == std::string::npos)
        return;                                                                 // "12" unpunctuated
    if (!overlong && word.find_first_not_of('.') == std::string::npos) return;  // "..."
    PdnMove move;
    if (overlong || !parse_move(word, move)) {
        move = PdnMove{};
        move.text = as_utf8(clipped(word, WORD_CAP));
        move.readable = false;
    }
    if (s.game.moves.size() < MOVE_CAP) s.game.moves.push_back(std::move(move));
}

// One item of the text: a blank or stray mark, a tag, a comment, a
// variation, a NAG or a word.
void read_item(Cursor& c, GameState& s, std::vector<PdnGame>& games) {
    const char ch = *c.p;
    if (is_space(ch) || ch == ')' || ch == ']' || ch == '}' || ch == '"' || ch == '!' ||
        ch == '?') {
        ++c.p;
    } else if (ch == '[') {
        if (s.in_moves) close_game(s, games);
        PdnTag tag;
        if (read_tag(c, tag)) {
            s.open = true;
            if (s.game.tags.size() < TAG_CAP) s.game.tags.push_back(std::move(tag));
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

}  // namespace

struct PdnReader::State {
    Cursor c;
    GameState s;
    std::vector<PdnGame> games;  // the game just read, not yet handed out
    bool started = false;
    bool finished = false;
};

PdnReader::PdnReader(PdnSource source) : state_(std::make_unique<State>()) {
    state_->c.source = std::move(source);
    state_->c.block = std::make_unique<char[]>(BLOCK_BYTES);
}

PdnReader::PdnReader(const char* text, size_t size) : state_(std::make_unique<State>()) {
    state_->c.p = text;
    state_->c.end = text + size;
}

PdnReader::~PdnReader() = default;

bool PdnReader::next(PdnGame& game) {
    State& r = *state_;
    Cursor& c = r.c;
    if (!r.started) {
        r.started = true;
        if (c.peek(0) == '\xEF' && c.peek(1) == '\xBB' && c.peek(2) == '\xBF') c.p += 3;
    }
    while (r.games.empty() && !c.at_end()) read_item(c, r.s, r.games);
    if (r.games.empty() && !r.finished && !c.failed) {
        r.finished = true;
        if (c.cut != PdnCut::none) {
            r.s.open = true;
            r.s.game.cut = c.cut;
            r.s.game.cut_text = as_utf8(c.cut_text);
        }
        close_game(r.s, r.games);
    }
    if (c.failed || r.games.empty()) return false;
    game = std::move(r.games.back());
    r.games.clear();
    return true;
}

bool PdnReader::failed() const {
    return state_->c.failed;
}

std::vector<PdnGame> read_pdn(const char* text, size_t size) {
    PdnReader reader(text, size);
    std::vector<PdnGame> games;
    for (PdnGame game; reader.next(game);) games.push_back(std::move(game));
    return games;
}

const std::string* find_tag(const PdnGame& game, const char* name) {
    for (const PdnTag& tag : game.tags) {
        if (tag.name == name) return &tag.value;
    }
    return nullptr;
}

}  // namespace notation
