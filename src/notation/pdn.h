// Games in PDN, the draughts world's exchange format: a reader that takes a
// file of many games one game at a time, the replay of one game on the
// program's own rules, and a writer of the game in play.
//
// The reader only takes the text apart (tags, moves as written, the first
// comment, the result); it never looks at the rules, and holds one game and
// one block of the text at a time, whatever the size of the file. The
// replay sets up the game's board and start and plays every move with the
// game's own move code, nothing drawn, and reports the first move that does
// not fit, never guessing one. The writer replays the game record to group
// its steps into moves and to find the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/board.h"

namespace notation {

// Text from outside is held as UTF-8: a value or comment that is not valid
// UTF-8 is taken as Latin-1 and converted.
struct PdnTag {
    std::string name;
    std::string value;
};

// One move as the text gives it: the squares named, in order (the from
// square, then the landing squares written: all of them, or only the last
// for a short capture). `readable` is false for a word that is no move in
// number notation; its text is kept for the report.
struct PdnMove {
    std::string text;
    std::vector<int16_t> squares;
    bool capture = false;  // written with 'x' or ':'
    bool readable = true;
};

// What the text ended inside of, when it ended before a comment {..}, a tag
// [..] or a variation (..) was closed.
enum class PdnCut : int16_t { none, comment, tag, variation };

// What one game holds is bounded, so a hostile file cannot make the reader
// grow: the first 256 tags, tag values and comments up to 1024 bytes, and
// the first RECORD_CAPACITY + 1 moves (no game can play more); the text
// past these is read over.
struct PdnGame {
    std::vector<PdnTag> tags;  // in the order of the file, unknown ones kept
    std::vector<PdnMove> moves;
    std::string comment;        // the first comment before the first move
    std::string result;         // the game's closing result; empty when it has none
    PdnCut cut = PdnCut::none;  // the text ended inside a comment, tag or variation
    std::string cut_text;       // how that comment, tag or variation starts
};

// Where the reader takes its bytes from: up to `room` bytes into `into`;
// returns the count, 0 at the end of the text, -1 when a read failed.
using PdnSource = std::function<int64_t(char* into, size_t room)>;

// The games of a text, one at a time. A byte order mark, CR LF line ends,
// comments {..} and ;.., variations (..) at any depth, move numbers, NAGs
// and !/? marks are all taken in. The work is linear in the size of the
// text; the memory held is one block of it and one game.
class PdnReader {
   public:
    // Reads from the source, a block at a time.
    explicit PdnReader(PdnSource source);
    // Reads the text in memory (size bytes; no terminating NUL needed).
    PdnReader(const char* text, size_t size);
    ~PdnReader();
    PdnReader(const PdnReader&) = delete;
    PdnReader& operator=(const PdnReader&) = delete;

    // The next game; false when there is none: the text has ended, or a read
    // failed (failed() then says so, and the game it was in is dropped).
    bool next(PdnGame& game);
    bool failed() const;

   private:
    struct State;
    std::unique_ptr<State> state_;
};

// Every game of a text in memory, as PdnReader gives them.
std::vector<PdnGame> read_pdn(const char* text, size_t size);

// The value of the first tag of that name, or nullptr.
const std::string* find_tag(const PdnGame& game, const char* name);

enum class PdnError : int16_t {
    none = 0,
    bad_game_type,       // a GameType that is not English draughts on a board tavro plays
    notation,            // a GameType whose moves are not square numbers (A0: algebraic)
    bad_variant,         // a TavroRules or TavroMen tag out of range
    bad_fen,             // a FEN that does not fit the board
    unreadable_move,     // a word that is no move
    no_such_piece,       // no piece of the side to move on the from square
    not_legal,           // the piece cannot make that move
    capture_compulsory,  // a plain move where a capture was compulsory
    ambiguous_capture,   // a short capture that captures of different men fit
    capture_goes_on,     // a capture that stops where the piece must jump on
    record_full,         // more steps than the game record holds
    ends_in_comment,     // the text ends inside a comment
    ends_in_tag,         // the text ends inside a tag
    ends_in_variation,   // the text ends inside a variation
};

// How a replay went: `plies` moves were played (a multi-jump is one ply); on
// an error, `ply` is the failing move (1-based, 0 for the set-up) and `text`
// what it was written as (the tag's value for a set-up error).
struct PdnReplay {
    PdnError error = PdnError::none;
    int ply = 0;
    std::string text;
    int plies = 0;
};

// The reason of an error as the reports print it ("not a legal move").
const char* pdn_error_text(PdnError error);

// The variant of a game's tags (GameType, TavroRules, TavroMen), starting
// from the 8x8 game with the rule mode given; false when a tag is out of
// range. Only men_per_side depends on the board the tags give.
bool pdn_variant(const PdnGame& game, int16_t rule_mode, rules::Variant& variant,
                 PdnReplay& report);

// Makes the game the game in play: the variant (the rule mode as the tags
// say, else `rule_mode`), the board, the start (a FEN set-up or the initial
// position), the comment, and the record of every move played on the rules,
// up to the first that does not fit (the position is then the one before
// it). Nothing is drawn. A game whose text ends inside a tag is refused at
// its set-up (ply 0); one that ends inside a comment or a variation plays
// its moves and reports the end at the ply after them.
PdnReplay replay_pdn_game(const PdnGame& game, int16_t rule_mode = rules::Normal);

// The tags the writer puts in front of the game's own. Empty values are
// written as "?"; Result and GameType (and FEN, TavroRules, TavroMen when
// needed) come from the game itself.
struct PdnHeader {
    std::string event;
    std::string date;  // "YYYY.MM.DD"
    std::string black;
    std::string white;
    std::vector<PdnTag> extra;  // written after the others, in order
    // The Result tag and closing word when the caller knows better than the
    // board ("1/2-1/2" for a draw by repetition); "" to take the board's.
    std::string result;
};

// The game in play (variant, start, record, comment) as one PDN game, its
// lines under 80 characters, ending with an empty line. The board and record
// are left as they were.
std::string write_pdn_game(const PdnHeader& header);

// "1-0" Black (the side that moves first) won, "0-1" White won, "*" not
// decided, from the game's end on the board as it stands.
const char* pdn_result_of_board();

// The characters of the program's own text (code page 437) and of the text
// held from a PDN file (UTF-8), each way; a character with no counterpart
// becomes '?'.
std::string cp437_to_utf8(const char* text);
std::string utf8_to_cp437(const std::string& text);

}  // namespace notation
