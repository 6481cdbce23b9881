// Reading FEN positions: the accepted forms and every error.
#include "notation/fen.h"

#include <gtest/gtest.h>

namespace {

using notation::FenError;

TEST(Fen, AcceptedForms) {
    notation::FenPosition p;
    // The second argument is the number of squares, which bounds the square numbers a text may
    // use. ASSERT ends the test here on failure, since the checks below read p.
    ASSERT_EQ(notation::parse_fen("B:W21-32:B1-12", 32, p), FenError::none);
    EXPECT_EQ(p.side_to_move, rules::BLACK);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(p.codes[n], rules::BLACK_MAN) << n;
    // Squares in neither list must read 0; codes is indexed by square number, starting at 1.
    for (int n = 13; n <= 20; ++n) EXPECT_EQ(p.codes[n], 0) << n;
    for (int n = 21; n <= 32; ++n) EXPECT_EQ(p.codes[n], rules::WHITE_MAN) << n;
    // Kings, either order of the lists, blanks, a closing full stop, small letters.
    ASSERT_EQ(notation::parse_fen(" w:BK3, 7 :WK30,K26-27,9. ", 32, p), FenError::none);
    EXPECT_EQ(p.side_to_move, rules::WHITE);
    // p still held the first position, where 3 was a black man, so this also shows that a second
    // parse replaces old codes.
    EXPECT_EQ(p.codes[3], rules::BLACK_KING);
    EXPECT_EQ(p.codes[7], rules::BLACK_MAN);
    EXPECT_EQ(p.codes[30], rules::WHITE_KING);
    // A K before a range crowns the whole range, here 26 and 27, but not the next item: 9 stays a
    // man.
    EXPECT_EQ(p.codes[26], rules::WHITE_KING);
    EXPECT_EQ(p.codes[27], rules::WHITE_KING);
    EXPECT_EQ(p.codes[9], rules::WHITE_MAN);
    // A colour with no pieces, and a missing colour.
    EXPECT_EQ(notation::parse_fen("B:W:B1", 32, p), FenError::none);
    EXPECT_EQ(notation::parse_fen("W:W5", 32, p), FenError::none);
    // The numbering of a larger board.
    EXPECT_EQ(notation::parse_fen("B:W31-50:B1-20", 50, p), FenError::none);
}

TEST(Fen, Errors) {
    struct Case {
        const char* text;
        FenError error;
    };
    // All are read for 32 squares, so 31-50, accepted above for 50, fails here. 99999999999 does
    // not fit in 32 bits and must still count as out of range, not wrap round to some square. In
    // B:W1-4:B3 the range has already taken square 3.
    const Case cases[] = {
        {"", FenError::empty},
        {"   ", FenError::empty},
        {"X:W1:B2", FenError::bad_side},
        {"BW1", FenError::expected_colon},
        {"B:W1;B2", FenError::expected_colon},
        {"B:Q1", FenError::bad_colour},
        {"B:W1:W2", FenError::repeated_colour},
        {"B:W1,:B2", FenError::bad_square},
        {"B:WK:B2", FenError::bad_square},
        {"B:W0:B2", FenError::square_out_of_range},
        {"B:W33:B2", FenError::square_out_of_range},
        {"B:W99999999999:B2", FenError::square_out_of_range},
        {"B:W5:B5", FenError::square_taken},
        {"B:W1-4:B3", FenError::square_taken},
        {"B:W9-4:B1", FenError::bad_range},
        {"B:W31-50:B1", FenError::square_out_of_range},
    };
    for (const Case& c : cases) {
        // A new position for each case, so that no failed parse affects the next.
        notation::FenPosition p;
        EXPECT_EQ(notation::parse_fen(c.text, 32, p), c.error) << '"' << c.text << '"';
        EXPECT_STRNE(notation::fen_error_text(c.error), "") << c.text;
    }
}

}  // namespace

namespace {

// A complete FEN tag yields its quoted value, blanks around the brackets allowed; other text, an
// unclosed tag included, comes back unchanged.
TEST(Fen, CommandLineTakesAPdnTag) {
    struct Case {
        const char* argument;
        const char* fen;
    } cases[] = {
        {"B:W18:B14", "B:W18:B14"},
        {"[FEN \"W:W18:B14\"]", "W:W18:B14"},
        {"  [ FEN \"W:WK5:B1\" ]\n", "W:WK5:B1"},
        {"[Event \"B:W18:B14\"]", "[Event \"B:W18:B14\"]"},  // not a FEN tag: left to fail
        {"[FEN \"B:W18", "[FEN \"B:W18"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notation::fen_of_argument(c.argument), c.fen) << c.argument;
}

}  // namespace
