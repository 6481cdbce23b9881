// PDN: games written and read back on every board and rule mode, the reader's
// syntax one feature at a time, its reading in blocks, and each error a
// replay reports.
#include "notation/pdn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/engine_game.h"
#include "notation/fen.h"
#include "rules/game_record.h"

namespace {

using notation::PdnError;

struct Setting {
    int16_t width, height, parity, men, rule_mode;
    const char* fen;  // a set-up start, or nullptr for the initial position
};

void start(const Setting& s) {
    rules::variant =
        rules::Variant{s.width, s.height, s.parity,
                       s.men > 0 ? s.men : rules::default_men(s.width, s.height), s.rule_mode};
    rules::setup_board(1);
    if (s.fen != nullptr) {
        notation::FenPosition p;
        ASSERT_EQ(notation::parse_fen(s.fen, rules::board.square_count, p),
                  notation::FenError::none);
        rules::setup_board(0);
        notation::place_fen(p);
        rules::snapshot_start();
        rules::game.start_side = rules::board.side_to_move;
        rules::game.starts_initial = 0;
    }
    std::strcpy(rules::game.game_comment, "Played {by} the engine, caf\x82 \"quoted\"");
}

// The one game of the text, replayed; fails the test on any error.
void read_back(const std::string& text) {
    const std::vector<notation::PdnGame> games = notation::read_pdn(text.data(), text.size());
    ASSERT_EQ(games.size(), 1u) << text;
    const notation::PdnReplay r = notation::replay_pdn_game(games[0]);
    ASSERT_EQ(r.error, PdnError::none) << r.ply << " " << r.text << "\n" << text;
}

class PdnRoundTrip : public engine_test::EngineTest {};

TEST_F(PdnRoundTrip, EngineGamesReadBackTheSameOnEveryBoardAndRuleMode) {
    const Setting settings[] = {
        {8, 8, 0, 0, rules::Normal, nullptr},
        {8, 8, 1, 0, rules::Normal, nullptr},
        {10, 10, 0, 0, rules::Normal, nullptr},
        {5, 8, 0, 0, rules::Normal, nullptr},
        {9, 4, 1, 3, rules::Normal, nullptr},
        {4, 4, 0, 1, rules::Normal, nullptr},
        {7, 9, 0, 0, rules::Kamikazi, nullptr},
        {6, 10, 1, 0, rules::KingRace, nullptr},
        {8, 8, 0, 5, rules::Normal, nullptr},
        {8, 8, 0, 0, rules::Normal, "W:WK5,18,22:B14,K27,10"},
        {10, 6, 0, 0, rules::Normal, "B:W1-3:BK28,K30"},
        {10, 10, 0, 0, rules::Normal, "B:W31,33-50:B1-18,20"},  // FEN tag short by ranges
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " parity " +
                     std::to_string(s.parity) + " rules " + std::to_string(s.rule_mode));
        start(s);
        engine_test::play_engine_game(10, 200);
        const rules::GameRecord before = rules::game;
        const rules::Variant variant = rules::variant;
        const std::string text = notation::write_pdn_game(notation::PdnHeader{});
        for (size_t at = 0, next; at < text.size(); at = next + 1) {
            next = text.find('\n', at);
            EXPECT_LT(next - at, 80u) << text.substr(at, next - at);
        }
        read_back(text);
        EXPECT_EQ(rules::variant.width, variant.width);
        EXPECT_EQ(rules::variant.height, variant.height);
        EXPECT_EQ(rules::variant.corner_parity, variant.corner_parity);
        EXPECT_EQ(rules::variant.rule_mode, variant.rule_mode);
        EXPECT_EQ(rules::game.starts_initial, before.starts_initial);
        if (before.starts_initial == 1) {
            EXPECT_EQ(rules::variant.men_per_side, variant.men_per_side);
        }
        ASSERT_EQ(rules::game.record_count, before.record_count) << text;
        for (int k = 1; k <= before.record_count; ++k)
            EXPECT_EQ(rules::game.record[k], before.record[k]);
        EXPECT_STREQ(rules::game.game_comment, "Played {by) the engine, caf\x82 \"quoted\"");
        // Writing it again gives the same text.
        EXPECT_EQ(notation::write_pdn_game(notation::PdnHeader{}), text);
    }
}

// A game saved between two hops of a capture: only its whole moves are
// written, a comment names the capture left out, and the game in play keeps
// its hop.
TEST_F(PdnRoundTrip, AGameSavedInsideAMultiJumpIsWrittenUpToItsLastWholeMove) {
    const struct {
        const char* fen;
        std::vector<int> hops;  // square numbers, from, to, from, to...
        const char* moves;      // the move text as written
        int whole_steps;        // what a read back replays
    } cases[] = {
        {"B:W14,15,22,23:B10",
         {10, 17},
         "\n{ saved in the middle of a multi-jump: the capture "
         "begun with 10x17 is not\nwritten } *\n",
         0},
        {"W:W32,14,15,22,23:B6,7,10", {32, 27, 10, 17}, "\n1... 32-27 { saved in the middle of", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        start({8, 8, 0, 0, rules::Normal, c.fen});
        for (size_t k = 0; k < c.hops.size(); k += 2) {
            ASSERT_EQ(rules::make_game_move(rules::board.number_square[c.hops[k]],
                                            rules::board.number_square[c.hops[k + 1]], 0),
                      0);
            if (rules::step_result.continue_jump == 0)
                rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
        }
        ASSERT_EQ(rules::step_result.continue_jump, 1);
        const rules::GameRecord before = rules::game;
        const rules::BoardState board_before = rules::board;
        const std::string text = notation::write_pdn_game(notation::PdnHeader{});
        EXPECT_NE(text.find(c.moves), std::string::npos) << text;
        EXPECT_NE(text.find("[Result \"*\"]"), std::string::npos) << text;
        // The game in play as it was, inside its capture: the writer's replay
        // ended on the position before the capture and outside it.
        EXPECT_EQ(rules::game.record_count, before.record_count);
        EXPECT_EQ(std::memcmp(rules::board.cells, board_before.cells, sizeof board_before.cells),
                  0);
        EXPECT_EQ(rules::board.side_to_move, board_before.side_to_move);
        EXPECT_EQ(rules::step_result.continue_jump, 1);
        read_back(text);
        ASSERT_EQ(rules::game.record_count, c.whole_steps) << text;
        for (int k = 1; k <= c.whole_steps; ++k) EXPECT_EQ(rules::game.record[k], before.record[k]);
    }
}

// The result is named from the side that moves first: "1-0" when Black has
// won, "0-1" when White has, as other English draughts programs read it.
TEST_F(PdnRoundTrip, TheResultNamesBlackFirst) {
    const struct {
        const char* fen;
        const char* result;
    } cases[] = {{"B:W15:B10", "[Result \"1-0\"]"}, {"W:W15:B10", "[Result \"0-1\"]"}};
    for (const auto& c : cases) {
        start({8, 8, 0, 0, rules::Normal, c.fen});
        engine_test::play_engine_game(10, 10);
        const std::string text = notation::write_pdn_game(notation::PdnHeader{});
        EXPECT_NE(text.find(c.result), std::string::npos) << text;
    }
}

// The collection kept under tests: games of the engine against itself, each
// one written by the writer; Round numbers them.
const char* const COLLECTION = TAVRO_TEST_DIR "/notation/data/engine_games.pdn";

notation::PdnHeader collection_header(int round) {
    notation::PdnHeader h;
    h.event = "tavro engine collection";
    h.date = "2026.12.25";
    h.black = "tavro";
    h.white = "tavro";
    h.extra.push_back({"Round", std::to_string(round)});
    return h;
}

// Writes the collection again when TAVRO_WRITE_PDN names a file: run with
// --gtest_also_run_disabled_tests --gtest_filter='*WriteEngineCollection'.
TEST_F(PdnRoundTrip, DISABLED_WriteEngineCollection) {
    const char* path = std::getenv("TAVRO_WRITE_PDN");
    ASSERT_NE(path, nullptr);
    std::ofstream out(path, std::ios::binary);
    const Setting settings[] = {{8, 8, 0, 0, rules::Normal, nullptr},
                                {10, 10, 0, 0, rules::Normal, nullptr},
                                {8, 8, 0, 0, rules::Kamikazi, nullptr}};
    for (int round = 1; round <= 24; ++round) {
        const Setting& s = settings[round <= 20 ? 0 : round <= 22 ? 1 : 2];
        start(s);
        std::snprintf(rules::game.game_comment, sizeof rules::game.game_comment,
                      "Engine game %d: tavro against itself at level 40", round);
        // A different opening for each game: its first two moves by number.
        for (int k = 0; k < 2; ++k) {
            engine::build_root_list();
            const int pick = 1 + (k == 0 ? round : round / 7) % rules::moves.move_count;
            rules::make_game_move(
                rules::moves.move_from[pick],
                static_cast<int16_t>(rules::moves.move_from[pick] + rules::moves.move_step[pick]),
                0);
            rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
        }
        engine_test::play_engine_game(40, 160);
        out << notation::write_pdn_game(collection_header(round));
    }
}

TEST_F(PdnRoundTrip, TheEngineCollectionReplaysAndWritesBackTheSame) {
    std::ifstream in(COLLECTION, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const std::vector<notation::PdnGame> games = notation::read_pdn(text.data(), text.size());
    ASSERT_FALSE(games.empty());
    std::string again;
    for (size_t k = 0; k < games.size(); ++k) {
        const notation::PdnReplay r = notation::replay_pdn_game(games[k]);
        ASSERT_EQ(r.error, PdnError::none) << "game " << k + 1 << " ply " << r.ply << " " << r.text;
        again += notation::write_pdn_game(collection_header(static_cast<int>(k + 1)));
    }
    EXPECT_EQ(again, text);
}

// What `pdn check` prints for the first game of the text.
std::string check_first(const std::string& text) {
    const std::vector<notation::PdnGame> games = notation::read_pdn(text.data(), text.size());
    if (games.empty()) return "no game";
    const notation::PdnReplay r = notation::replay_pdn_game(games[0]);
    if (r.error != PdnError::none) {
        return "ply " + std::to_string(r.ply) + " " + r.text + ": " +
               notation::pdn_error_text(r.error);
    }
    return std::to_string(r.plies) + " " + notation::board_fen();
}

TEST(PdnReader, EachSyntaxFeature) {
    const char* const diamond = "[FEN \"B:W14,15,22,23:B10\"]\n";
    struct Case {
        std::string text;
        const char* outcome;
    } cases[] = {
        {"1. 11-15 23-19 *",
         "2 B:W19,21,22,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12,15"},
        {"1.11-15 1...23-19 2.9-13",
         "3 W:W19,21,22,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,10,12,13,15"},
        {"\xEF\xBB\xBF[Event \"x\"]\r\n\r\n1. 11-15\r\n*\r\n",
         "1 W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12,15"},
        {"{c} 1. 11-15 {after} ; to the end 23-19\n (9-13 (22-17) 24-20) $3 23x14? *",
         "ply 2 23x14: not a legal move"},
        {"1. 11-15! 23-19?! 2. 9-13!! $14 *",
         "3 W:W19,21,22,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,10,12,13,15"},
        {"[FEN \"W:W21-32:BK1,2-12\"] 21-17",
         "1 B:W17,22,23,24,25,26,27,28,29,30,31,32:BK1,2,3,4,5,6,7,8,9,10,11,12"},
        {"[FEN \"B:W18:B14.\"] 14x23", "1 W:W:B23"},
        {std::string(diamond) + "10x17x26", "1 W:W15,23:B26"},
        {std::string(diamond) + "10x19x26", "1 W:W14,22:B26"},
        {std::string(diamond) + "10x26", "ply 1 10x26: ambiguous short capture"},
        {"[FEN \"B:W14,15,22:B10\"] 10x26", "1 W:W15:B26"},
        // A king's round both ways takes the same men: one move, not two.
        {"[FEN \"W:WK15:B9,10,17,18\"] 15x15", "1 B:WK15:B"},
        {"[FEN \"W:WK15:B9,10,17,18\"] 15x13x15", "1 B:WK15:B"},
        // A move is a whole move, also the last one of an unfinished game.
        {"[FEN \"B:W14,23,32:B9\"] 1. 9x18 *", "ply 1 9x18: the capture goes on"},
        {"[FEN \"B:W14,23,32:B9\"] 1. 9x27 *", "1 W:W32:B27"},
        {std::string(diamond) + "10x17 *", "ply 1 10x17: the capture goes on"},
        {std::string(diamond) + "10x17 1-0", "ply 1 10x17: the capture goes on"},
        {std::string(diamond) + "10x17 22-18", "ply 1 10x17: the capture goes on"},
        {"[FEN \"B:W6,7,14,15,22,23:B1\"] 1x19 *", "ply 1 1x19: the capture goes on"},
        {std::string(diamond) + "10-17-26", "1 W:W15,23:B26"},
        {"[GameType \"21,B,10,10,N1,0\"] 20-24",
         "1 "
         "W:W31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50:B1,2,3,4,5,6,7,8,9,10,11,"
         "12,13,14,15,16,17,18,19,24"},
        {"[GameType \"21,B,8,8,N1,1\"] 11-15",
         "1 W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12,15"},
        // White makes the first move of the initial position; a FEN names its own side.
        {"[GameType \"21,W,8,8,N1,1\"] 21-17 11-15",
         "2 W:W17,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12,15"},
        {"[GameType \"21,W,8,8,N1,0\"] 11-15", "ply 1 11-15: no such piece"},
        {"[GameType \"21,W,8,8\"] [FEN \"B:W21:B1\"] 1-6", "1 W:W21:B6"},
        {"[GameType \"21,B,8,8,A0,0\"] c3-d4",
         "ply 0 21,B,8,8,A0,0: not number notation: tavro reads moves as square numbers only"},
        // A placeholder does not pass the move: Black's 8-11 is Black's move 2.
        {"1. 11-15 23-19 2. ... 8-11 *",
         "3 W:W19,21,22,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,9,10,11,12,15"},
        {"1. 11-15 ... 2. 8-11 *", "ply 2 8-11: no such piece"},
        {"1. 11-15 0-0 23-19",
         "1 W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12,15"},
        {"[GameType \"21,B,6,6,N1,0\"] [TavroMen \"2\"] 2-5", "1 W:W17,18:B1,5"},
        // A tag's number may have a plus sign or blanks before it, in six characters.
        {"[GameType \"+21,B,6,6,N1,0\"] [TavroMen \" +2\"] 2-5", "1 W:W17,18:B1,5"},
        {"[GameType \"0000021\"]",
         "ply 0 0000021: not English draughts on a board of 4 to 10 squares a side"},
        {"[GameType \"21,B,8,8,N1,+-1\"]",
         "ply 0 21,B,8,8,N1,+-1: not English draughts on a board of 4 to 10 squares a side"},
        {"[GameType \"20\"] 32-28",
         "ply 0 20: not English draughts on a board of 4 to 10 squares a side"},
        {"[GameType \"21,B,12,12,N2,0\"]",
         "ply 0 21,B,12,12,N2,0: not English draughts on a board of 4 to 10 squares a side"},
        {"[TavroRules \"Chess\"]", "ply 0 Chess: a TavroRules or TavroMen tag out of range"},
        {"[TavroMen \"17\"]", "ply 0 17: a TavroRules or TavroMen tag out of range"},
        {"[FEN \"B:W33:B1\"]", "ply 0 B:W33:B1: a FEN that does not fit the board"},
        {"1. 21-17", "ply 1 21-17: no such piece"},
        {"1. 11-18", "ply 1 11-18: not a legal move"},
        {"1. 11x18", "ply 1 11x18: not a legal move"},
        {"[FEN \"B:W14:B9,1\"] 1-5", "ply 1 1-5: a capture was compulsory"},
        {"1. 11-15 23-19 2. c3-d4", "ply 3 c3-d4: not a move"},
    };
    for (const Case& c : cases) EXPECT_EQ(check_first(c.text), c.outcome) << c.text;
}

TEST(PdnReader, TagsCommentsAndResults) {
    const std::string text =
        "[Event \"A \\\"big\\\" one\"]\n[White \"Jos\xE9\"]\n[Custom \"a\\\\b\"]\n"
        "{ The\ngame }\n1. 11-15 { not this one } 23-19 1-0\n"
        "[Event \"2\"] 0-1 [Event \"3\"] 1/2-1/2 [Event \"4\"] 2-0 0-2 1-1 0-0 * "
        "[Event \"9\"] 1. 11-15 [Event \"10\"] {trailing comment, no game}";
    const std::vector<notation::PdnGame> games = notation::read_pdn(text.data(), text.size());
    ASSERT_EQ(games.size(), 10u);
    const notation::PdnGame& g = games[0];
    ASSERT_EQ(g.tags.size(), 3u);
    EXPECT_EQ(g.tags[0].value, "A \"big\" one");
    EXPECT_EQ(g.tags[1].value, "Jos\xC3\xA9");  // Latin-1 taken into UTF-8
    EXPECT_EQ(*notation::find_tag(g, "Custom"), "a\\b");
    EXPECT_EQ(g.comment, "The game");
    EXPECT_EQ(g.moves.size(), 2u);
    const char* results[] = {"1-0", "0-1", "1/2-1/2", "2-0", "0-2", "1-1", "0-0", "*", "", ""};
    for (size_t k = 0; k < games.size(); ++k) EXPECT_EQ(games[k].result, results[k]) << k;
    EXPECT_EQ(games[8].moves.size(), 1u);
    EXPECT_EQ(games[9].tags.size(), 1u);
}

// A source that hands the text out `step` bytes at a time and fails once
// `fail_at` bytes are out (never when it is npos).
struct Trickle {
    const std::string* text;
    size_t step;
    size_t fail_at = std::string::npos;
    size_t at = 0;
    int64_t operator()(char* into, size_t room) {
        if (at >= fail_at) return -1;
        const size_t n = std::min({step, room, text->size() - at, fail_at - at});
        std::memcpy(into, text->data() + at, n);
        at += n;
        return static_cast<int64_t>(n);
    }
};

// A game as text, to compare games read two ways.
std::string describe(const notation::PdnGame& g) {
    std::string out;
    for (const notation::PdnTag& t : g.tags) out += "[" + t.name + "=" + t.value + "]";
    for (const notation::PdnMove& m : g.moves) {
        out += " " + m.text + (m.readable ? "" : "?") + (m.capture ? "x" : "");
        for (int16_t q : m.squares) out += "," + std::to_string(q);
    }
    return out + " {" + g.comment + "} " + g.result + " cut " +
           std::to_string(static_cast<int>(g.cut)) + " " + g.cut_text + "\n";
}

std::string read_all(notation::PdnReader& reader) {
    std::string out;
    for (notation::PdnGame g; reader.next(g);) out += describe(g);
    return out;
}

std::string collection_text() {
    std::ifstream in(TAVRO_TEST_DIR "/notation/data/engine_games.pdn", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The blocks a file arrives in never show: a byte order mark, an escape, a
// CR LF, a move number or the start of a cut-off variation split between
// two reads reads as in one piece.
TEST(PdnReader, ReadsTheSameInBlocksOfAnySize) {
    const std::string text =
        "\xEF\xBB\xBF[Event \"A \\\"big\\\" one\"]\r\n[White \"Jos\xE9\"]\r\n{ The\r\ngame }\r\n"
        "12. 11-15 { not this one } 23-19 (22-18 {x} (24-20)) $3 ; line\r\n 2... 8-11! 1-0\r\n" +
        collection_text() + "[Event \"cut\"] 1. 11-15 (23-19 {closed} 24-20 (22-18";
    notation::PdnReader whole(text.data(), text.size());
    const std::string expected = read_all(whole);
    ASSERT_NE(expected.find("A \"big\" one"), std::string::npos) << expected;
    for (const size_t step : {1, 2, 3, 7, 500, 1 << 20}) {
        notation::PdnReader reader(Trickle{&text, step});
        EXPECT_EQ(read_all(reader), expected) << "blocks of " << step;
        EXPECT_FALSE(reader.failed());
    }
}

// A failed read is no end of the text: the games read whole before it come
// out, the one it cut is dropped, and the reader says it failed.
TEST(PdnReader, AFailedReadIsToldApartFromTheEnd) {
    const std::string text = "[Event \"1\"] 1. 11-15 *\n[Event \"2\"] 1. 9-13 22-18\n[Event \"3\"]";
    const struct {
        size_t fail_at;
        int games;
        bool failed;
    } cases[] = {
        {std::string::npos, 3, false},
        {text.find("[Event \"2\"]") + 5, 1, true},
        {text.size(), 2, true},  // the last game has no result: it may go on
        {0, 0, true},
    };
    for (const auto& c : cases) {
        notation::PdnReader reader(Trickle{&text, 4, c.fail_at});
        int games = 0;
        for (notation::PdnGame g; reader.next(g);) ++games;
        EXPECT_EQ(games, c.games) << c.fail_at;
        EXPECT_EQ(reader.failed(), c.failed) << c.fail_at;
        notation::PdnGame g;
        EXPECT_FALSE(reader.next(g)) << "nothing after the end " << c.fail_at;
    }
}

TEST(PdnReader, TextEndingInsideACommentTagOrVariationIsAnError) {
    const struct {
        const char* text;
        const char* outcome;
    } cases[] = {
        {"1. 11-15 { never closed 23-19 *",
         "ply 2 {never closed 23: the file ends inside a comment"},
        {"1. 11-15 23-19 (22-18 {x} 24-20",
         "ply 3 (22-18 {x} 24-2: the file ends inside a variation"},
        {"1. 11-15 (23-19 ((24-20) {open", "ply 2 {open: the file ends inside a comment"},
        {"[Event \"x\"]\n[FEN \"B:W14", "ply 0 [FEN \"B:W14: the file ends inside a tag"},
        {"[Event \"x\"", "ply 0 [Event \"x: the file ends inside a tag"},
        {"[Event", "ply 0 [Event: the file ends inside a tag"},
        {"1. 11-15 21-17 2. 9-13 ; a line comment ends with the text",
         "3 W:W17,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,10,12,13,15"},
        {"[Event \"broken at the line's end\n1. 11-15 {c} (23-19) *",
         "1 W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12,15"},
    };
    for (const auto& c : cases) EXPECT_EQ(check_first(c.text), c.outcome) << c.text;
    // After a result the game is whole; what is cut after it is a game of its own.
    const std::string two = "1. 11-15 * {";
    const std::vector<notation::PdnGame> games = notation::read_pdn(two.data(), two.size());
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].cut, notation::PdnCut::none);
    EXPECT_EQ(games[1].cut, notation::PdnCut::comment);
}

// A game holds at most a bounded part of its text, and plays as if it held
// all of it: no game can make more moves than the record takes.
TEST(PdnReader, AGameHoldsBoundedTextAndPlaysAsIfWhole) {
    std::string shuffle = "[FEN \"B:WK32:BK1\"]\n";
    const char* const round[] = {"1-5", "32-28", "5-1", "28-32"};
    for (int k = 0; k < 3000; ++k) shuffle += std::string(round[k % 4]) + " ";
    std::vector<notation::PdnGame> games = notation::read_pdn(shuffle.data(), shuffle.size());
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].moves.size(), static_cast<size_t>(rules::RECORD_CAPACITY + 1));
    const notation::PdnReplay r = notation::replay_pdn_game(games[0]);
    EXPECT_EQ(r.error, PdnError::record_full);
    EXPECT_EQ(r.ply, rules::RECORD_CAPACITY + 1);

    // A megabyte of "é" as a tag value and as a comment keeps its first 1024
    // bytes, cut between two characters; a word as long is no move.
    std::string e_acute;
    for (int k = 0; k < 500000; ++k) e_acute += "\xC3\xA9";
    const std::string text =
        "[Event \"x" + e_acute + "\"] {" + e_acute + "} 11-15" + std::string(1000000, '5') + " 1-0";
    games = notation::read_pdn(text.data(), text.size());
    ASSERT_EQ(games.size(), 1u);
    std::string kept_value = "x";
    for (int k = 0; k < 511; ++k) kept_value += "\xC3\xA9";
    EXPECT_EQ(games[0].tags[0].value, kept_value);
    EXPECT_EQ(games[0].comment, e_acute.substr(0, 1024));
    ASSERT_EQ(games[0].moves.size(), 1u);
    EXPECT_FALSE(games[0].moves[0].readable);
    EXPECT_EQ(games[0].moves[0].text.size(), 256u);
    EXPECT_EQ(games[0].result, "1-0");
}

TEST(PdnReader, TextCutAnywhereNeverReadsPastItsEnd) {
    const std::string text =
        "[Event \"e\\\"\"] {c (} 1. 11-15 (23-19 {)} (24-20)) 23-19 ; x\n$1 2. 8-11 1-0";
    for (size_t n = 0; n <= text.size(); ++n) {
        const std::vector<char> cut(text.begin(), text.begin() + static_cast<long>(n));
        notation::read_pdn(cut.data(), cut.size());
    }
}

}  // namespace
