// Listings and printouts: the diagrams and piece lists, the three listing
// formats written to a file, the board printout dialogue and the printer
// control codes.
#include "console/listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/disk_fixture.h"
#include "console/text.h"
#include "rules/game_record.h"
#include "rules/make_step.h"
#include "rules/movegen.h"
#include "screen/board_draw.h"

namespace {

using namespace console;

class Listing : public disk_test::DiskTest {
   protected:
    void SetUp() override { DiskTest::SetUp(); }
    // Lists the game to a file with the format key, and returns the file.
    std::string list_to_file(char format) {
        enter_dir();
        keys(std::string("f") + "game.txt\r" + format + " ");
        run([] {
            output_game();
            return 0;
        });
        return read_file("game.txt");
    }
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t at; (at = text.find("\n\r", start)) != std::string::npos; start = at + 2) {
            out.push_back(text.substr(start, at - start));
        }
        return out;
    }
};

TEST_F(Listing, AsciiDiagramOfTheStartIsTenLinesOf26) {
    listing.position_style = 1;
    listing.ascii_diagram = 1;
    print_position(rules::board.cells);
    const std::vector<std::string> lines = lines_of(written());
    ASSERT_EQ(lines.size(), 10u);
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 26u) << line;
    EXPECT_EQ(lines[0], "+" + std::string(24, '-') + "+");
    EXPECT_EQ(lines[9], lines[0]);
    EXPECT_EQ(lines[1], "|::: o ::: o ::: o ::: o |");
    EXPECT_EQ(lines[4], "|   :::   :::   :::   :::|");
    EXPECT_EQ(lines[8], "| x ::: x ::: x ::: x :::|");
}

TEST_F(Listing, GraphicDiagramUsesTheBoxAndPieceCharacters) {
    rules::variant.width = rules::variant.height = 4;
    rules::variant.men_per_side = 2;
    rules::setup_board(1);
    rules::board.cells[rules::board.number_square[1]] = rules::BLACK_KING;
    rules::board.cells[rules::board.number_square[8]] = rules::WHITE_KING;
    listing.position_style = 1;
    print_position(rules::board.cells);
    const std::vector<std::string> lines = lines_of(written());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(lines[1], "\xB3\xB0\xB0\xB0 \x01 \xB0\xB0\xB0 \x7F \xB3");
    EXPECT_EQ(lines[4], "\xB3 \x1E \xB0\xB0\xB0 \x02 \xB0\xB0\xB0\xB3");
    EXPECT_EQ(lines[5], "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
}

TEST_F(Listing, InvertedDiagramStartsAtTheLastCell) {
    rules::variant.width = 10;
    rules::variant.height = 8;
    rules::variant.men_per_side = rules::default_men(10, 8);
    rules::setup_board(0);
    rules::board.cells[8 * rules::board.stride + 10] = rules::WHITE_KING;
    screen::view.board_inverted = 1;
    listing.ascii_diagram = 1;
    print_position(rules::board.cells);
    EXPECT_EQ(lines_of(written())[1].substr(0, 4), "| O ");
}

TEST_F(Listing, PieceListsNameSquaresWithTheirKings) {
    listing.position_style = 2;
    print_position(rules::board.cells);
    EXPECT_EQ(written(), lf_cr("White: 21,22,23,24,25,26,27,28,29,30,31,32\n"
                               "Black: 1,2,3,4,5,6,7,8,9,10,11,12\n"));
    rules::setup_board(0);
    int16_t* cells = rules::board.cells;
    cells[rules::board.number_square[1]] = rules::BLACK_MAN;
    cells[rules::board.number_square[5]] = rules::BLACK_KING;
    cells[rules::board.number_square[9]] = rules::BLACK_MAN;
    clear_written();
    print_position(cells);
    EXPECT_EQ(written(), lf_cr("White: \nBlack: 1,5K,9\n"));
}

TEST_F(Listing, ThreeFormatsOfTheSamePlies) {
    play_squares({11, 15, 23, 19, 8, 11, 22, 17});
    struct Case {
        char key;
        const char* moves;
    };
    const Case cases[] = {
        {'s', " 11-15 23-19 8-11 22-17"},
        {'n', "  1. 11-15 23-19  2. 8-11 22-17"},
        {'t', "  1. 11-15 23-19      2. 8-11 22-17"},  // padded to column 20
    };
    for (const Case& c : cases) {
        std::strcpy(rules::game.game_comment, "Test");
        EXPECT_EQ(list_to_file(c.key), lf_cr(std::string("Test\n\n") + c.moves + "\n\n")) << c.key;
    }
}

TEST_F(Listing, LongGamesWrapAndNumbersKeepTheirColumns) {
    play_squares({11, 15, 23, 19, 9,  14, 22, 17, 5,  9,  17, 13, 14, 18, 19, 16, 12, 19, 26, 23,
                  19, 26, 30, 23, 23, 14, 14, 5,  15, 18, 25, 22, 18, 25, 29, 22, 10, 14, 22, 18});
    // Two more plies, whatever the rules allow first.
    for (int plies = 0; plies < 2;) {
        rules::find_legal_move(0, -1);
        const int16_t from = rules::moves.move_from[1];
        const auto to = static_cast<int16_t>(from + rules::moves.move_step[1]);
        ASSERT_EQ(rules::make_game_move(from, to, 0), 0);
        if (rules::step_result.continue_jump) continue;
        rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
        ++plies;
    }
    const std::vector<std::string> simple = lines_of(list_to_file('s'));
    ASSERT_EQ(simple.size(), 5u);  // comment, blank, two lines of moves, blank
    EXPECT_GT(simple[2].size(), 67u);
    EXPECT_LE(simple[2].size(), 74u);
    // Move numbers 1 to 9 have two spaces before them, from 10 on one.
    const std::string numbered = list_to_file('n');
    EXPECT_NE(numbered.find("  9. "), std::string::npos) << numbered;
    EXPECT_NE(numbered.find(" 10. "), std::string::npos) << numbered;
    EXPECT_EQ(numbered.find("  10. "), std::string::npos) << numbered;
    // Tabulated: three moves a line, at columns 0, 20 and 40.
    const std::vector<std::string> tabulated = lines_of(list_to_file('t'));
    ASSERT_GE(tabulated.size(), 6u);
    EXPECT_EQ(tabulated[2].substr(0, 4), "  1.");
    EXPECT_EQ(tabulated[2].substr(20, 4), "  2.");
    EXPECT_EQ(tabulated[2].substr(40, 4), "  3.");
    EXPECT_EQ(tabulated[3].substr(0, 4), "  4.");
}

TEST_F(Listing, MultipleJumpJoinsItsHops) {
    rules::setup_board(0);
    int16_t* cells = rules::board.cells;
    const auto at = [](int n) { return rules::board.number_square[n]; };
    cells[at(22)] = rules::WHITE_MAN;
    cells[at(18)] = rules::BLACK_MAN;
    cells[at(11)] = rules::BLACK_MAN;
    cells[at(1)] = rules::BLACK_MAN;
    rules::snapshot_start();
    rules::game.starts_initial = 0;
    rules::board.side_to_move = rules::WHITE;
    rules::game.start_side = rules::WHITE;
    play_squares({22, 15, 15, 8});
    ASSERT_EQ(rules::game.record_count, 2);
    enter_dir();
    keys("fjump.txt\rsl ");
    run([] {
        output_game();
        return 0;
    });
    EXPECT_EQ(read_file("jump.txt"), lf_cr("\n\nWhite: 22\nBlack: 1,11,18\n 22-15-8\n\n"));
}

TEST_F(Listing, SecondFileHoldsOnlyTheSecondListing) {
    play_squares({11, 15});
    enter_dir();
    keys("fone.txt\rs ftwo.txt\rn ");
    run([] {
        output_game();
        rules::game.record_count = 0;
        output_game();
        return 0;
    });
    EXPECT_EQ(read_file("one.txt"), lf_cr("\n\n 11-15\n\n"));
    EXPECT_EQ(read_file("two.txt"), lf_cr("\n\n\n\n"));
}

TEST_F(Listing, EscapeOrAnEmptyNameEndsTheListing) {
    const char* scripts[] = {"\x1b", "f\r", "s\x1b", "f\x1b"};
    for (const char* script : scripts) {
        keys(script);
        run([] {
            output_game();
            return 0;
        });
        EXPECT_FALSE(platform::key_waiting()) << script;
    }
}

TEST_F(Listing, BoardPrintoutGoesToTheChosenDestination) {
    keys("xpl");
    int16_t result = -1;
    run([&] {
        result = print_board_dialog();
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(listing.position_style, 2);
    EXPECT_EQ(listing.printout_to_printer, 1);
    EXPECT_EQ(console::keyboard.last_key, 'l');
    EXPECT_EQ(printer_text(), lf_cr("White: 21,22,23,24,25,26,27,28,29,30,31,32\n"
                                    "Black: 1,2,3,4,5,6,7,8,9,10,11,12\n"));
    EXPECT_EQ(channel.mode, console::screen);
    keys("s\x1b");
    run([&] {
        result = print_board_dialog();
        return 0;
    });
    EXPECT_EQ(result, 27);
    EXPECT_EQ(console::keyboard.last_key, 27);
}

TEST_F(Listing, PrinterCodesSendBytesAndLines) {
    keys("27\r1B\rABC\r256\r0\r\r");
    run([] {
        printer_codes_dialog();
        return 0;
    });
    EXPECT_EQ(printer_text(), std::string("\x1b\x01"
                                          "ABC\n\r",
                                          7) +
                                  std::string("\0 ", 2));
    EXPECT_EQ(channel.mode, console::screen);
}

}  // namespace
