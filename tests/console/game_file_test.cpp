// Game files: the byte layout of saved games, the round trip on every board,
// the loader's refusals leaving the game in play, and damaged records.
#include "console/game_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/disk_fixture.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/movegen.h"
#include "rules/reset_state.h"
#include "screen/panel.h"

namespace {

using namespace console;
using rules::game;

class GameFile : public disk_test::DiskTest {
   protected:
    // Plays the first legal move of each turn, up to `count` steps.
    static void play_first_moves(int count) {
        for (int k = 0; k < count; ++k) {
            rules::find_legal_move(0, -1);
            if (rules::moves.move_count <= 0) return;
            const rules::Square from = rules::moves.move_from[1];
            const rules::Square to = static_cast<rules::Square>(from + rules::moves.move_step[1]);
            ASSERT_EQ(rules::make_game_move(from, to, 0), 0);
            if (!rules::step_result.continue_jump) {
                rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
            }
        }
    }
    static int word(const std::string& bytes, int k) {
        return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                    (static_cast<uint8_t>(bytes[2 * k + 1]) << 8));
    }
    static std::string words_file(const std::vector<int>& words) {
        std::string out;
        for (int w : words) {
            out.push_back(static_cast<char>(w & 0xFF));
            out.push_back(static_cast<char>((w >> 8) & 0xFF));
        }
        return out;
    }
    void save(const std::string& name) { save_game(path(name).c_str()); }
    int16_t load(const std::string& name) { return load_game(path(name).c_str()); }
};

TEST_F(GameFile, EmptyStandardGameIs21Bytes) {
    save("empty.gam");
    const std::string bytes = read_file("empty.gam");
    ASSERT_EQ(bytes.size(), 21u);
    const int expected[] = {7000, 8, 8, 0, 1, 2, 12};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(word(bytes, k), expected[k]) << k;
    EXPECT_EQ(bytes[20], '\0');
}

const std::vector<int> TWELVE_STEPS = {11, 15, 24, 19, 15, 24, 28, 19, 8, 11, 22, 18,
                                       11, 16, 25, 22, 10, 14, 29, 25, 4, 8,  27, 24};

TEST_F(GameFile, TwelveMoveGameWithAFiveCharacterCommentIs50Bytes) {
    play_squares(TWELVE_STEPS);
    ASSERT_EQ(game.record_count, 12);
    std::strcpy(game.game_comment, "hello");
    save("twelve.gam");
    const std::string bytes = read_file("twelve.gam");
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_EQ(word(bytes, 0), 7012);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(word(bytes, k), game.record[k]) << k;
    EXPECT_EQ(word(bytes, 13), 8);
    EXPECT_EQ(word(bytes, 16), 1);
    EXPECT_EQ(bytes.substr(44), std::string("hello\0", 6));
}

TEST_F(GameFile, SetUpGameCarriesItsStartPosition) {
    rules::board.cells[rules::board.number_square[12]] = rules::EMPTY;
    rules::board.cells[rules::board.number_square[21]] = rules::WHITE_KING;
    rules::snapshot_start();
    game.start_side = rules::BLACK;
    game.starts_initial = 0;
    game.record_count = 0;
    play_squares({11, 15, 22, 18, 15, 22});
    ASSERT_EQ(game.record_count, 3);
    std::strcpy(game.game_comment, "set");
    save("setup.gam");
    const std::string bytes = read_file("setup.gam");
    ASSERT_EQ(bytes.size(), 226u + 4u);
    EXPECT_EQ(word(bytes, 7), 0);  // the start flag
    EXPECT_EQ(word(bytes, 8), rules::BLACK);
    for (int k = 0; k <= 100; ++k) EXPECT_EQ(word(bytes, 11 + k), game.start_position[k]) << k;
    EXPECT_EQ(bytes.substr(226), std::string("set\0", 4));

    rules::setup_board(1);
    ASSERT_EQ(load("setup.gam"), 0);
    EXPECT_EQ(game.starts_initial, 0);
    EXPECT_EQ(game.record_count, 3);
    EXPECT_EQ(rules::board.cells[rules::board.number_square[21]], rules::WHITE_KING);
    EXPECT_EQ(rules::board.cells[rules::board.number_square[22]], rules::BLACK_MAN);
    EXPECT_STREQ(game.game_comment, "set");
}

TEST_F(GameFile, RoundTripOnEveryBoard) {
    for (int16_t width = 4; width <= 10; ++width) {
        for (int16_t height = 4; height <= 10; ++height) {
            for (int16_t parity = 0; parity <= 1; ++parity) {
                rules::reset_state();
                rules::variant.width = width;
                rules::variant.height = height;
                rules::variant.corner_parity = parity;
                rules::variant.men_per_side = rules::default_men(width, height);
                rules::setup_board(1);
                play_first_moves(9);
                std::strcpy(game.game_comment, "round trip");
                const rules::GameRecord saved_game = game;
                const rules::BoardState saved_board = rules::board;
                save("trip.gam");
                rules::reset_state();
                rules::setup_board(1);
                ASSERT_EQ(load("trip.gam"), 0) << width << "x" << height;
                const std::string where = std::to_string(width) + "x" + std::to_string(height);
                EXPECT_EQ(rules::variant.width, width) << where;
                EXPECT_EQ(rules::variant.height, height) << where;
                EXPECT_EQ(rules::variant.corner_parity, parity) << where;
                ASSERT_EQ(game.record_count, saved_game.record_count) << where;
                for (int k = 1; k <= game.record_count; ++k) {
                    EXPECT_EQ(game.record[k], saved_game.record[k]) << where;
                }
                EXPECT_EQ(
                    std::memcmp(rules::board.cells, saved_board.cells, sizeof saved_board.cells), 0)
                    << where;
                EXPECT_EQ(rules::board.side_to_move, saved_board.side_to_move) << where;
                EXPECT_STREQ(game.game_comment, "round trip");
            }
        }
    }
    EXPECT_EQ(screen::panel_links.cursor_column, 1);
    EXPECT_EQ(screen::panel_links.cursor_row, 1);
}

// What every refused load must leave: the game in play, move for move.
class RefusedLoad : public GameFile {
   protected:
    rules::GameRecord before_game;
    rules::BoardState before_board;
    void SetUp() override {
        GameFile::SetUp();
        play_squares({11, 15, 23, 19});
        std::strcpy(game.game_comment, "kept");
        before_game = game;
        before_board = rules::board;
    }
    void expect_unchanged(const std::string& what) {
        EXPECT_EQ(game.record_count, before_game.record_count) << what;
        EXPECT_EQ(std::memcmp(game.record, before_game.record, sizeof game.record), 0) << what;
        EXPECT_EQ(std::memcmp(rules::board.cells, before_board.cells, sizeof before_board.cells), 0)
            << what;
        EXPECT_EQ(rules::variant.width, 8) << what;
        EXPECT_STREQ(game.game_comment, "kept") << what;
    }
};

TEST_F(RefusedLoad, MissingFileIsReportedAndChangesNothing) {
    EXPECT_EQ(load("nothing.gam"), 1);
    EXPECT_EQ(files.file_error, 1);
    EXPECT_EQ(written(), lf_cr("Cannot load " + path("nothing.gam") + "\n"));
    expect_unchanged("missing");
}

TEST_F(RefusedLoad, FilesThatAreNotGamesChangeNothingAndSaySo) {
    struct Case {
        const char* what;
        std::vector<int> words;
    };
    const Case cases[] = {
        {"mark 6999", {6999, 8, 8, 0, 1, 2, 12, 0, 0, 0}},
        {"mark 8001", {8001, 8, 8, 0, 1, 2, 12, 0, 0, 0}},
        {"mark negative", {-7000, 8, 8, 0, 1, 2, 12, 0, 0, 0}},
        {"width 11", {7000, 11, 8, 0, 1, 2, 12, 0, 0, 0}},
        {"height 3", {7000, 8, 3, 0, 1, 2, 12, 0, 0, 0}},
        {"height 200", {7000, 8, 200, 0, 1, 2, 12, 0, 0, 0}},
        {"parity 2", {7000, 8, 8, 2, 1, 2, 12, 0, 0, 0}},
        {"men 0", {7000, 8, 8, 0, 1, 2, 0, 0, 0, 0}},
        {"men 17", {7000, 8, 8, 0, 1, 2, 17, 0, 0, 0}},
        {"flag 3", {7000, 8, 8, 0, 3, 2, 12, 0, 0, 0}},
        {"set-up side 3", {7000, 8, 8, 0, 0, 3, 12, 0, 0, 0}},
        {"empty file", {}},
        {"text", {0x6548, 0x6c6c, 0x216f}},  // "Hello!"
    };
    for (const Case& c : cases) {
        write_file("bad.gam", words_file(c.words));
        clear_written();
        EXPECT_EQ(load("bad.gam"), 1) << c.what;
        EXPECT_EQ(files.file_error, 0) << c.what;
        EXPECT_EQ(written(), lf_cr("Not a game file!\n")) << c.what;
        expect_unchanged(c.what);
    }
}

// A 10x10 game loaded while 8x8 is shown switches the board and replays.
TEST_F(GameFile, TenByTenGameReplacesAnEightByEightOne) {
    rules::variant.width = rules::variant.height = 10;
    rules::variant.men_per_side = 20;
    rules::setup_board(1);
    play_first_moves(6);
    const rules::BoardState ten = rules::board;
    save("ten.gam");
    rules::reset_state();
    rules::setup_board(1);
    ASSERT_EQ(load("ten.gam"), 0);
    EXPECT_EQ(rules::variant.width, 10);
    EXPECT_EQ(rules::board.stride, 12);
    EXPECT_EQ(game.record_count, 6);
    EXPECT_EQ(std::memcmp(rules::board.cells, ten.cells, sizeof ten.cells), 0);
}

TEST_F(GameFile, DamagedRecordStopsTheReplayWhereItFails) {
    play_squares({11, 15});
    const rules::BoardState after_first = rules::board;
    play_squares({23, 19, 8, 11});
    const int16_t first = game.record[1];
    save("damaged.gam");
    std::string bytes = read_file("damaged.gam");
    bytes[4] = static_cast<char>(0x63);  // entry 2 becomes cell 99 to cell 99
    bytes[5] = static_cast<char>(0x63);
    write_file("damaged.gam", bytes);
    rules::setup_board(1);
    ASSERT_EQ(load("damaged.gam"), 0);
    EXPECT_EQ(game.record_count, 1);
    EXPECT_EQ(game.record[1], first);
    EXPECT_EQ(std::memcmp(rules::board.cells, after_first.cells, sizeof after_first.cells), 0);
    EXPECT_EQ(rules::board.side_to_move, rules::WHITE);  // entry 2 was White's
}

TEST_F(GameFile, GameOfMoreThan1000MovesIsRefused) {
    play_squares({11, 15});
    write_file("old.gam", "previous");
    game.record_count = 1001;
    save("old.gam");
    EXPECT_EQ(files.file_error, 1);
    EXPECT_EQ(read_file("old.gam"), "previous");
    EXPECT_NE(written().find("1000"), std::string::npos);
    game.record_count = 1000;
    for (int k = 2; k <= 1000; ++k) game.record[k] = game.record[1];
    clear_written();
    save("old.gam");
    EXPECT_EQ(files.file_error, 0);
    EXPECT_EQ(word(read_file("old.gam"), 0), 8000);
    game.record_count = -1;
    save("none.gam");
    EXPECT_FALSE(std::filesystem::exists(path("none.gam")));
}

TEST_F(GameFile, LongCommentIsCutAt78Characters) {
    std::vector<int> words = {7000, 8, 8, 0, 1, 2, 12, 0, 0, 0};
    std::string bytes = words_file(words) + std::string(200, 'c');
    write_file("long.gam", bytes);
    ASSERT_EQ(load("long.gam"), 0);
    EXPECT_EQ(std::strlen(game.game_comment), 78u);
}

}  // namespace
