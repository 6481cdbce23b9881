// The text channel: cursor bounds, the three destinations, the number
// writers, padding and the panel row messages.
#include <gtest/gtest.h>

#include <string>

#include "console/text.h"
#include "play/virtual_pc.h"

namespace {

using namespace console;

class TextChannel : public test_pc::PcTest {
   protected:
    uint8_t buffer[64] = {};

    // Collects what put_char sends, on the screen and in the buffer.
    void capture(uint16_t capacity = sizeof buffer) {
        channel.file_buffer = buffer;
        channel.file_capacity = capacity;
        set_output_mode(screen_and_file);
    }
    std::string captured() const {
        return std::string(reinterpret_cast<const char*>(buffer), channel.file_length);
    }
};

struct CursorCase {
    int16_t column, row;
    bool taken;
};

TEST_F(TextChannel, SetCursorIgnoresPositionsOffTheGrid) {
    const CursorCase cases[] = {
        {0, 5, false}, {81, 5, false}, {5, 0, false},  {-3, 5, false},
        {1, 1, true},  {80, 40, true}, {80, 25, true},
    };
    for (const CursorCase& c : cases) {
        set_cursor(10, 10);
        set_cursor(c.column, c.row);
        int column = 0;
        int row = 0;
        platform::get_cursor_position(column, row);
        const int16_t want_column = c.taken ? c.column : 10;
        const int16_t want_row = c.taken ? c.row : 10;
        EXPECT_EQ(text.text_column, want_column) << c.column << "," << c.row;
        EXPECT_EQ(text.text_row, want_row) << c.column << "," << c.row;
        EXPECT_EQ(column, want_column - 1) << c.column << "," << c.row;
        EXPECT_EQ(row, want_row - 1) << c.column << "," << c.row;
    }
}

TEST_F(TextChannel, PutCharOfZeroShowsASpaceAndCountsOneColumn) {
    set_cursor(1, 3);
    put_char('x');
    set_cursor(1, 3);
    capture();
    channel.column = 7;
    put_char(0);
    EXPECT_EQ(channel.column, 8);
    EXPECT_EQ(captured(), " ");
    EXPECT_EQ(row_text(3)[0], ' ');
}

TEST_F(TextChannel, PutCharSendsOnlyTheLowByte) {
    capture();
    put_char(0x141);
    EXPECT_EQ(captured(), "A");
}

TEST_F(TextChannel, NewlineBecomesLineFeedThenCarriageReturn) {
    capture();
    channel.column = 0;
    put_string("A\nB");
    EXPECT_EQ(captured(), "A\n\rB");
    EXPECT_EQ(channel.column, 4);
    EXPECT_EQ(row_text(1).substr(0, 2), "A ");
    EXPECT_EQ(row_text(2).substr(0, 2), "B ");
}

TEST_F(TextChannel, NumbersAreWrittenWithoutPadding) {
    struct NumberCase {
        int32_t value;
        const char* text;
    };
    const NumberCase cases[] = {
        {0, "0"},
        {-45, "-45"},
        {7, "7"},
        {1000, "1000"},
        {2147483647, "2147483647"},
        {-2147483647, "-2147483647"},
        {INT32_MIN, "-2147483648"},
    };
    for (const NumberCase& c : cases) {
        capture();
        put_number(c.value);
        EXPECT_EQ(captured(), c.text) << c.value;
    }
    capture();
    put_int(-32768);
    EXPECT_EQ(captured(), "-32768");
}

TEST_F(TextChannel, CombinedWritersKeepTheirOrder) {
    capture();
    put_text_int("a=", 5);
    put_int_text(-6, " b\n");
    put_text_number("n=", 100000);
    EXPECT_EQ(captured(), "a=5-6 b\n\rn=100000");
}

TEST_F(TextChannel, PrinterModeSendsNothingToTheScreen) {
    set_output_mode(printer);
    put_string("LPT\n");
    set_output_mode(console::screen);
    EXPECT_EQ(row_text(1).substr(0, 4), "    ");
    EXPECT_EQ(printer_text(), "LPT\n\r");
}

TEST_F(TextChannel, FileModeShowsTheTextAndKeepsIt) {
    capture();
    put_string("Hi");
    EXPECT_EQ(captured(), "Hi");
    EXPECT_EQ(row_text(1).substr(0, 2), "Hi");
    EXPECT_EQ(printer_text(), "");
}

TEST_F(TextChannel, SelectingFileModeEmptiesTheBuffer) {
    capture();
    put_string("old");
    set_output_mode(console::screen);
    put_string("screen only");
    EXPECT_EQ(channel.file_length, 3);
    set_output_mode(screen_and_file);
    EXPECT_EQ(channel.file_length, 0);
}

TEST_F(TextChannel, AFullBufferOverflowsToThePrinter) {
    capture(3);
    put_string("abcde");
    EXPECT_EQ(captured(), "abc");
    EXPECT_EQ(printer_text(), "de");
}

TEST_F(TextChannel, NoTableBlockMeansNoBuffer) {
    set_output_mode(screen_and_file);
    put_string("xy");
    EXPECT_EQ(channel.file_length, 0);
    EXPECT_EQ(printer_text(), "xy");
}

TEST_F(TextChannel, TheBufferNeverPassesThirtyThousand) {
    static uint8_t big[40000];
    channel.file_buffer = big;
    channel.file_capacity = 40000;  // more than the channel may use
    set_output_mode(screen_and_file);
    for (int i = 0; i < 30001; ++i) {
        put_char('z');
    }
    EXPECT_EQ(channel.file_length, FILE_BUFFER_SIZE);
    EXPECT_EQ(big[30000], 0);
    EXPECT_EQ(printer_text(), "z");
}

TEST_F(TextChannel, PadToColumnWritesSpacesUpToTheTarget) {
    struct PadCase {
        int16_t column, target, spaces;
    };
    const PadCase cases[] = {{79, 80, 1}, {80, 80, 0}, {85, 80, 0}, {-2, 3, 5}, {0, 0, 0}};
    for (const PadCase& c : cases) {
        capture();
        channel.column = c.column;
        pad_to_column(c.target);
        EXPECT_EQ(captured(), std::string(static_cast<size_t>(c.spaces), ' ')) << c.column;
        EXPECT_EQ(channel.column, c.column + c.spaces);
    }
}

TEST_F(TextChannel, ShowMessageBlanksThePanelPartOfTheRow) {
    text.panel_column = 60;
    set_cursor(1, 12);
    put_string(std::string(79, '#').c_str());
    show_message("Hello", 12);
    const std::string row = row_text(12);
    EXPECT_EQ(row.substr(0, 59), std::string(59, '#'));
    EXPECT_EQ(row.substr(59, 5), "Hello");
    EXPECT_EQ(row.substr(64, 16), std::string(16, ' '));
    EXPECT_EQ(channel.column, 85);
}

TEST_F(TextChannel, ShowMessageIntAppendsTheValue) {
    text.panel_column = 52;
    show_message_int("Level ", -20, 3);
    EXPECT_EQ(row_text(3).substr(51, 10), "Level -20 ");
}

TEST_F(TextChannel, ShowAtRowWritesWithoutBlanking) {
    text.panel_column = 60;
    set_cursor(1, 4);
    put_string(std::string(79, '#').c_str());
    EXPECT_EQ(show_at_row("ab", 4), 0);
    const std::string row = row_text(4);
    EXPECT_EQ(row.substr(58, 5), "#ab##");
}

}  // namespace
