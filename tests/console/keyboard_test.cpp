// The keyboard poll, the line editor and the answer-key lookup.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "console/text.h"
#include "play/virtual_pc.h"

namespace {

using namespace console;

class Keyboard : public test_pc::PcTest {};

TEST_F(Keyboard, ReadKeyReportsNothingCharactersAndExtendedKeys) {
    EXPECT_EQ(read_key(), 0);
    extended(59);  // F1
    keys("a");
    platform::push_key(200);
    platform::push_key(3);  // CTRL-C is an ordinary key
    EXPECT_EQ(read_key(), -1);
    EXPECT_EQ(read_key(), 59);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), 200);
    EXPECT_EQ(read_key(), 3);
    EXPECT_EQ(read_key(), 0);
}

TEST_F(Keyboard, ReadKeyDoesNotWaitForAKey) {
    const int64_t before = backend.time_us;
    EXPECT_EQ(read_key(), 0);
    EXPECT_LE(backend.time_us - before, 1000);
}

TEST_F(Keyboard, ReadWholeKeyTakesAnExtendedKeyInOnePoll) {
    EXPECT_EQ(read_whole_key(), 0);
    extended(59);
    keys("a");
    EXPECT_EQ(read_whole_key(), 59);
    EXPECT_EQ(read_whole_key(), 'a');
    EXPECT_EQ(read_whole_key(), 0);
}

TEST_F(Keyboard, WaitKeyGivesTheScanCodeOfAnExtendedKey) {
    extended(72);
    EXPECT_EQ(wait_key(), 72);
    keys("q");
    EXPECT_EQ(wait_key(), 'q');
}

struct EditCase {
    const char* name;
    const char* before;  // the buffer's text on entry
    int16_t max_length;
    const char* typed;  // keys; '\x01' stands for the up arrow (scan code 72)
    const char* after;
    const char* echoed;  // what was written, with the "_\b" cursors taken out
};

const EditCase EDIT_CASES[] = {
    {"keeps the first four of five", "", 4, "abcde\r", "abcd", "abcd \n\r"},
    {"backspace on an empty line does nothing", "", 4, "\b\r", "", " \n\r"},
    {"backspace removes the last character", "", 4, "ab\bc\r", "ac", "ab \b\b \bc \n\r"},
    {"the up arrow is a capital H", "", 4, "\x01\r", "H", "H \n\r"},
    {"ESC empties the buffer", "", 4, "abc\x1b", "", "abc \n\r"},
    {"Enter at once keeps the old text", "old", 10, "\r", "old", "old \n\r"},
    {"typing continues the old text", "ol", 4, "dxy\r", "oldx", "oldx \n\r"},
    {"control and high keys are ignored", "", 4, "\x05\xc8z\r", "z", "z \n\r"},
    {"an old text past the limit is cut", "toolong", 3, "\r", "too", "too \n\r"},
};

class EditLine : public test_pc::PcTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditLine, EditsOnlyTheEndOfTheLine) {
    const EditCase& c = GetParam();
    for (const char* k = c.typed; *k != '\0'; ++k) {
        if (*k == '\x01') {
            extended(72);
        } else {
            platform::push_key(static_cast<uint8_t>(*k));
        }
    }
    char buffer[16];
    std::strcpy(buffer, c.before);
    uint8_t out[256];
    channel.file_buffer = out;
    channel.file_capacity = sizeof out;
    set_output_mode(screen_and_file);
    edit_line(buffer, c.max_length);
    std::string written(reinterpret_cast<char*>(out), channel.file_length);
    for (size_t at; (at = written.find("_\b")) != std::string::npos;) {
        written.erase(at, 2);
    }
    EXPECT_STREQ(buffer, c.after);
    EXPECT_EQ(written, c.echoed);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditLine, ::testing::ValuesIn(EDIT_CASES),
                         [](const auto& param_info) {
                             std::string name = param_info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST_F(Keyboard, EditLineLeavesTheFinalTextOnScreen) {
    keys("ab\bcd\r");
    char buffer[8] = "";
    set_cursor(1, 5);
    edit_line(buffer, 6);
    EXPECT_EQ(row_text(5).substr(0, 5), "acd  ");
}

TEST_F(Keyboard, ReadLineStartsEmptyAndPromptLineShowsThePrompt) {
    char buffer[8] = "junk";
    keys("x\r");
    read_line(buffer, 4);
    EXPECT_STREQ(buffer, "x");
    keys("42\r");
    set_cursor(1, 8);
    prompt_line("Value :", buffer, 4);
    EXPECT_STREQ(buffer, "42");
    EXPECT_EQ(row_text(8).substr(0, 9), "Value :42");
}

TEST(CharIndex, FindsTheFirstMatchingByte) {
    struct IndexCase {
        const char* text;
        int16_t key;
        int16_t index;
    };
    const IndexCase cases[] = {
        {"dal\r", 13, 3}, {"sp", 'S', -1}, {"sp", 0, -1},        {"", 0, -1},    {"spf", 'f', 2},
        {"aa", 'a', 0},   {"CEV ", 32, 3}, {"sp", 's' + 256, 0}, {"sp", -1, -1},
    };
    for (const IndexCase& c : cases) {
        EXPECT_EQ(char_index(c.text, c.key), c.index) << c.text << " " << c.key;
    }
}

}  // namespace
