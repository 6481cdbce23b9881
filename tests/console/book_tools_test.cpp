// The book tools: validation reports of faulty lines, the position search's
// reports, and the game put back as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "console/book_commands.h"
#include "rules/game_record.h"
#include "rules/make_step.h"

namespace {

class BookTools : public book_test::BookTest {
   protected:
    // The script, then a space for the continue prompt once the walk is done.
    void run_tools(int16_t validate, const std::string& script, const std::string& later = " ") {
        keys(script);
        backend.later = later;
        backend.typed = 0;
        run([validate] {
            console::book_tools(validate);
            return 0;
        });
    }
    // What the walk wrote between its start and the continue prompt.
    std::string walk_output() const {
        const std::string all = written();
        const std::string start = lf_cr("\n\nSearching..\n");
        const size_t at = all.find(start);
        if (at == std::string::npos) return "<no walk>";
        const std::string rest = all.substr(at + start.size());
        const size_t prompt = rest.find("        Hit SPACE or click");
        return prompt == std::string::npos ? rest : rest.substr(0, prompt);
    }
};

TEST_F(BookTools, ValidatingALegalBookReportsNothing) {
    run_tools(1, " ");
    EXPECT_EQ(walk_output(), "");
    ASSERT_EQ(load_text("=1\r\n1115,2218\r\n1115,2218=914,2217\r\n."), 0);
    clear_written();
    run_tools(1, " ");
    EXPECT_EQ(walk_output(), "");  // the words after a marker are not applied
}

TEST_F(BookTools, ValidationReportsTheFirstIllegalMoveOfEachLine) {
    ASSERT_EQ(load_text("=1\r\n914,2217\r\n1115,2218,1115,2217,1,914\r\n1115,3399\r\n."), 0);
    clear_written();
    run_tools(1, " ");
    EXPECT_EQ(walk_output(), lf_cr("Line=2:1115,2218, ERROR=> ,1115,2217 = ,914\n"
                                   "Line=3:1115, ERROR=> ,3399\n"));
}

TEST_F(BookTools, SearchReportsTheFirstOfTheLinesThroughThePosition) {
    play_squares({11, 15, 23, 19});
    const rules::GameRecord game_before = rules::game;
    const rules::BoardState board_before = rules::board;
    run_tools(0, "pl ");
    const std::string printed = printer_text();
    const std::string report = lf_cr("Line=5:1115,2319, *HERE* ,811,2217,408,2522,913,2723,609\n");
    EXPECT_NE(printed.find(report), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Line=6"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Line=", printed.find(report) + 1), std::string::npos) << printed;
    EXPECT_EQ(rules::game.record_count, game_before.record_count);
    EXPECT_EQ(rules::game.record[1], game_before.record[1]);
    EXPECT_EQ(rules::game.record[2], game_before.record[2]);
    EXPECT_EQ(std::memcmp(rules::board.cells, board_before.cells, sizeof board_before.cells), 0);
    EXPECT_EQ(rules::board.side_to_move, board_before.side_to_move);
}

TEST_F(BookTools, SearchReportsALineReachingThePositionByOtherMoves) {
    ASSERT_EQ(load_text("=1\r\n1115,2319,914,2217,509\r\n914,2217,1115,2319,510\r\n."), 0);
    play_squares({11, 15, 23, 19, 9, 14, 22, 17});
    run_tools(0, "pd ");
    const std::string printed = printer_text();
    EXPECT_NE(printed.find(lf_cr("Line=1:1115,2319,914,2217, *HERE* ,509\n")), std::string::npos)
        << printed;
    EXPECT_NE(printed.find(lf_cr("Line=2:914,2217,1115,2319, *HERE* ,510\n")), std::string::npos)
        << printed;
}

TEST_F(BookTools, SearchFromTheInitialPositionReportsNothing) {
    run_tools(0, "pd ");
    EXPECT_EQ(printer_text().find("Line="), std::string::npos);
}

TEST_F(BookTools, EscapeAtTheQuestionsEndsWithoutAWalk) {
    play_squares({11, 15});
    const char* scripts[] = {"\x1b", "s\x1b", "\x1b"};
    int16_t validate = 0;
    for (const char* script : scripts) {
        clear_written();
        run_tools(validate, script, "");
        EXPECT_EQ(walk_output(), "<no walk>") << script;
        EXPECT_EQ(rules::game.record_count, 1);
        validate = 1;
    }
}

TEST_F(BookTools, EscapeDuringTheWalkStopsItAndRestoresTheGame) {
    ASSERT_EQ(load_text("=1\r\n1115,3399\r\n1115,3398\r\n."), 0);
    play_squares({9, 14, 22, 17});
    const rules::BoardState board_before = rules::board;
    clear_written();
    run_tools(1, " \x1b", " ");
    EXPECT_EQ(walk_output(), "");
    EXPECT_EQ(rules::game.record_count, 2);
    EXPECT_EQ(std::memcmp(rules::board.cells, board_before.cells, sizeof board_before.cells), 0);
}

}  // namespace
