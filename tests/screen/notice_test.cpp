// The notice screen's choice of graphics arrangement, and the continue prompt.
#include "screen/notice.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text.h"
#include "play/virtual_pc.h"
#include "screen/video.h"

namespace {

using namespace screen;

class Notice : public test_pc::PcTest {
   protected:
    void SetUp() override {
        PcTest::SetUp();
        video.video_mode = -1;
    }
};

TEST_F(Notice, AnswerKeysChooseTheMode) {
    struct ModeCase {
        const char* typed;
        int16_t mode;
    };
    const ModeCase cases[] = {
        {"c", cga},
        {"C", cga},
        {"e", ega},
        {"E", ega},
        {"v", vga},
        {"V", vga},
        {" ", vga},
        {"x\r\x1b"
         "e",
         ega},
        {"1q"
         "c",
         cga},
    };
    for (const ModeCase& c : cases) {
        video.video_mode = -1;
        keys(c.typed);
        notice_screen();
        EXPECT_EQ(video.video_mode, c.mode) << c.typed;
        EXPECT_FALSE(platform::key_waiting()) << c.typed;
    }
}

TEST_F(Notice, ALeftClickChoosesVga) {
    platform::set_mouse_present(true);
    mouse_reset();
    // Held at the start: released, then clicked.
    backend.mouse_steps = {{10, 10, 1}, {10, 10, 0}, {10, 10, 0}, {10, 10, 1}};
    notice_screen();
    EXPECT_EQ(video.video_mode, vga);
}

TEST_F(Notice, TheScreenIsYellowTextWithTheQuestionBelow) {
    keys("v");
    notice_screen();
    EXPECT_EQ(platform::video_mode(), 3);
    EXPECT_NE(row_text(1).find("T A V R O"), std::string::npos);
    EXPECT_EQ(row_text(23).substr(0, 70),
              "  (You can now hit SPACE for default VGA, or select CGA,EGA,VGA modes)");
    EXPECT_EQ(row_text(24), std::string(80, ' '));
    EXPECT_EQ(row_text(25).substr(0, 65),
              "     Hit SPACE or LEFT MOUSE BUTTON to continue.. (or type c,e,v)");
    EXPECT_EQ(attribute(1, 1), 14);
    EXPECT_EQ(attribute(80, 24), 14);
    EXPECT_EQ(attribute(1, 25), 15);
}

TEST_F(Notice, ContinuePromptWaitsForSpaceAndDropsOtherKeys) {
    console::set_cursor(1, 10);
    keys("ab\r");
    extended(59);
    keys(" z");
    continue_prompt();
    EXPECT_EQ(row_text(10).substr(0, 57),
              "        Hit SPACE or click LEFT MOUSE BUTTON to Continue.");
    EXPECT_EQ(console::read_key(), 'z');
}

TEST_F(Notice, ContinuePromptTakesALeftClickButNotTheRightButton) {
    platform::set_mouse_present(true);
    mouse_reset();
    backend.mouse_steps = {{5, 5, 0}, {5, 5, 2}, {5, 5, 3}, {5, 5, 1}};
    keys("q");
    continue_prompt();
    EXPECT_TRUE(backend.mouse_steps.empty());
}

}  // namespace
