// The parameter editor on the emulated PC: its key prompt, the value line,
// the bounds on what is stored, O and R, the direct form, and "/" in the
// main loop.
#include <cstring>
#include <string>

#include "console/param_value.h"
#include "engine/engine.h"
#include "engine/eval_noise.h"
#include "engine/random.h"
#include "engine/reset_state.h"
#include "engine/standalone.h"
#include "play/param_editor.h"
#include "play/play_fixture.h"
#include "play/reset_all_state.h"

namespace {

using engine::EngineParams;

class ParamEditor : public play_test::PlayTest {
   protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::prepare_standalone(1200 * 1000);
    }
    void TearDown() override {
        play::reset_all_state();
        engine::fill_eval_noise();
        PlayTest::TearDown();
    }
    // The editor with these keys typed ahead; false when it read past them.
    int edit(const std::string& typed) {
        keys(typed);
        return run([] {
            play::alter_parameter(0, 0);
            return 0;
        });
    }
    static bool on_screen(const std::string& text) {
        for (int r = 1; r <= 30; ++r) {
            if (row_text(r).find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ParamEditor, TheKeyPromptTakesLettersAndDigits) {
    struct Case {
        int16_t key, choice;
    };
    const Case cases[] = {
        {'a', 'A'},
        {'z', 'Z'},
        {'M', 'M'},
        {'5', '5'},
        {'0', '0'},
        {27, play::KEY_LEAVE},
        {13, play::KEY_LEAVE},
        {0, 0},
        {-1, 0},  // no key; an extended key's prefix
        {';', 0},
        {'@', 0},
        {'[', 0},
        {' ', 0},
        {8, 0},
        {'{', 0},   // lowered to '['
        {129, 0},   // lowered to a small letter, which is no choice
        {72, 'H'},  // the up key's scan code
    };
    for (const Case& c : cases) EXPECT_EQ(play::editor_choice(c.key), c.choice) << c.key;
}

TEST_F(ParamEditor, SessionsChangeWhatTheyName) {
    struct Case {
        const char* typed;  // ends the editor itself
        void (*expect)(EngineParams&);
    };
    const Case cases[] = {
        {"a12\r\x1b", [](EngineParams& p) { p.best_line_length = 12; }},
        {"A9\r\x1b", [](EngineParams& p) { p.best_line_length = 9; }},
        {"m12345\r\x1b", [](EngineParams& p) { p.man_value = 1234; }},  // four characters kept
        {"m12\b3\r\x1b", [](EngineParams& p) { p.man_value = 13; }},
        {"w -7\r\x1b", [](EngineParams& p) { p.window_size = -7; }},
        {"n+99\r\x1b", [](EngineParams& p) { p.king_value = 99; }},
        {"s3x4\r\x1b", [](EngineParams& p) { p.short_lookahead = 3; }},
        {"k\r\x1b", [](EngineParams& p) { p.killer_on = 0; }},  // no digits: 0
        {"c-\r\x1b", [](EngineParams& p) { p.hash_depth = 0; }},
        {"b0\rd0\rz60\r\x1b",
         [](EngineParams& p) {
             p.book_on = 0;
             p.endgame_rules = 0;
             p.test_depth = 60;
         }},
        {"f0\rg1\rp0\rv0\r\r",
         [](EngineParams& p) {
             p.forward_prune = 0;
             p.double_gen = 1;
             p.deep_scan = 0;
             p.varied_play = 0;
         }},
        {";{ m1\r\x1b", [](EngineParams& p) { p.man_value = 1; }},  // other keys ignored
        {"t9999\r\x1b", [](EngineParams& p) { p.time_per_move = 9999; }},
        {"t-999\r\x1b", [](EngineParams& p) { p.time_per_move = 0; }},
        {"t-5\r\x1b", [](EngineParams& p) { p.time_per_move = 0; }},
        {"a99\r\x1b", [](EngineParams& p) { p.best_line_length = 15; }},
        {"a-3\r\x1b", [](EngineParams& p) { p.best_line_length = -3; }},
        {"i-5\r\x1b", [](EngineParams& p) { p.iq_level = 0; }},
        {"i9999\r\x1b", [](EngineParams& p) { p.iq_level = 300; }},
        {"i300\r\x1b", [](EngineParams& p) { p.iq_level = 300; }},
        // No parameter, or ESC before the value: nothing changes.
        {"577\r\x1b", [](EngineParams&) {}},
        {"e5\rh5\rj5\rl5\rq5\ru5\rx5\ry5\r\x1b", [](EngineParams&) {}},
        {"m55\x1b", [](EngineParams&) {}},
        {"\r", [](EngineParams&) {}},
        {"\x1b", [](EngineParams&) {}},
    };
    for (const Case& c : cases) {
        engine::reset_state();
        EngineParams expected;
        c.expect(expected);
        EXPECT_EQ(edit(c.typed), 0) << c.typed;
        EXPECT_TRUE(engine::params == expected) << c.typed << " M=" << engine::params.man_value;
        EXPECT_FALSE(platform::key_waiting()) << c.typed << " left keys unread";
    }
}

TEST_F(ParamEditor, TheScreenShowsTheListingThePromptAndTheEcho) {
    edit("5\x1b");
    EXPECT_EQ(row_text(2).substr(0, 35), "/S: Short look-ahead stops @ IQ 30 ");
    EXPECT_EQ(row_text(13).substr(0, 41), "/I:IQ level = 20,  /T: Time per move = 10");
    EXPECT_TRUE(on_screen("Alter Parameter - Which One (a-z,ESC) ? 5"));
    EXPECT_TRUE(on_screen("Enter New Value :"));
    // The listing is drawn afresh after every change.
    edit("m777\r\x1b");
    EXPECT_TRUE(on_screen("/M: Man Value = 777, /N: King Value = 1600"));
    EXPECT_FALSE(on_screen("Enter New Value :"));
}

TEST_F(ParamEditor, SettingORefillsTheNoiseFromTheSequenceAsItStands) {
    engine::seed_random(77);
    edit("o3\r\x1b");
    EXPECT_EQ(engine::params.noise_level, 3);
    const engine::EvalNoise edited = engine::eval_noise;
    engine::seed_random(77);
    engine::fill_eval_noise();
    EXPECT_EQ(memcmp(&edited, &engine::eval_noise, sizeof edited), 0);
    // At another point of the sequence the same level gives other noise.
    engine::seed_random(78);
    edit("o3\r\x1b");
    EXPECT_NE(memcmp(&edited, &engine::eval_noise, sizeof edited), 0);
}

TEST_F(ParamEditor, RReseedsTheGenerator) {
    edit("r42\r\x1b");
    const int16_t next = engine::random_draw();
    engine::seed_random(42);
    EXPECT_EQ(engine::random_draw(), next);
    EXPECT_TRUE(engine::params == EngineParams{});
}

TEST_F(ParamEditor, TheDirectFormSetsOneBoundedValueSilently) {
    struct Case {
        int16_t letter, value;
        void (*expect)(EngineParams&);
    };
    const Case cases[] = {
        {'M', 900, [](EngineParams& p) { p.man_value = 900; }},
        {'t', 3, [](EngineParams& p) { p.time_per_move = 3; }},
        {'T', -1, [](EngineParams& p) { p.time_per_move = 0; }},
        {'I', -20, [](EngineParams& p) { p.iq_level = 0; }},
        {'I', 301, [](EngineParams& p) { p.iq_level = 300; }},
        {'A', 16, [](EngineParams& p) { p.best_line_length = 15; }},
        {'E', 5, [](EngineParams&) {}},
        {'5', 5, [](EngineParams&) {}},
    };
    for (const Case& c : cases) {
        engine::reset_state();
        EngineParams expected;
        c.expect(expected);
        console::channel.column = 0;
        run([&] {
            play::alter_parameter(c.letter, c.value);
            return 0;
        });
        EXPECT_TRUE(engine::params == expected) << c.letter << " " << c.value;
        EXPECT_EQ(console::channel.column, 0) << "nothing written";
    }
}

TEST_F(ParamEditor, TheValueLineAsANumber) {
    struct Case {
        const char* line;
        int16_t value;
    };
    const Case cases[] = {
        {"12", 12},      {"  12", 12}, {"+7", 7},    {"-5", -5},
        {"", 0},         {"x1", 0},    {"12ab", 12}, {"9999", 9999},
        {"-999", -999},  {"- 5", 0},   {"--5", 0},   {"40000", -25536},  // modulo 2^16
        {"70000", 4464}, {"-0", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(console::line_value(c.line), c.value) << c.line;
}

TEST_F(ParamEditor, SlashInTheMainLoopEditsAndGoesBackToTheBoard) {
    EXPECT_EQ(play("/ m 9 0 0 enter esc esc"), 0);
    EXPECT_EQ(engine::params.man_value, 900);
    EXPECT_EQ(panel(18), "BLACK move.");
    EXPECT_FALSE(on_screen("Alter Parameter"));
}

}  // namespace
