// The window backend's input hand-over: key presses and typed text reach the
// keyboard queue once each, and a quick click is seen by the program.
#if __has_include(<SDL.h>)

#include "platform/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl_host.h"

namespace {

using platform::sdl_input::handle_event;

class SdlInput : public ::testing::Test {
   protected:
    void SetUp() override {
        platform::reset_machine(platform::Config{});
        platform::attach_backend(&host);
        platform::set_mouse_present(true);
        platform::mouse_reset();
        input.host = &host;
    }
    void TearDown() override { platform::attach_backend(nullptr); }

    // A key press, with the text event the host sends for it when `text` is given.
    void key(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod, const char* text = nullptr) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        handle_event(input, event, view);
        if (text != nullptr) typed(text);
        event.type = SDL_KEYUP;
        handle_event(input, event, view);
    }
    void typed(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        handle_event(input, event, view);
    }
    void button(bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        handle_event(input, event, view);
    }
    std::vector<int> queued_keys() {
        std::vector<int> codes;
        uint8_t ch = 0;
        while (platform::key_waiting() && platform::console_input(ch)) codes.push_back(ch);
        return codes;
    }

    platform::sdl_host::WindowHost host;
    platform::sdl_input::Input input;
    platform::picture_fit::View view{0, 80, 1280, 800};  // text mode at twice the size
};

TEST_F(SdlInput, EachKeyReachesTheQueueOnce) {
    key(SDLK_a, SDL_SCANCODE_A, 0, "a");  // the text gives it
    key(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "A");
    key(SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NUM, "1");  // the press gives it
    key(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, "c");      // CTRL-C, not "c"
    key(SDLK_x, SDL_SCANCODE_X, KMOD_LALT, "x");       // Alt-X: scan code 45
    key(SDLK_END, SDL_SCANCODE_KP_1, 0);               // keypad 1, NumLock off
    key(SDLK_F1, SDL_SCANCODE_F1, 0);
    typed("\xC3\xA9\xE2\x82\xAC!");  // é, € (none), !
    EXPECT_EQ(queued_keys(), (std::vector<int>{'a', 'A', '1', 3, 0, 45, 0, 79, 0, 59, 0x82, '!'}));
}

TEST_F(SdlInput, AltEnterSwitchesFullScreenWithoutAKey) {
    key(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, "\r");
    EXPECT_TRUE(input.fullscreen_request);
    EXPECT_TRUE(queued_keys().empty());
    key(SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
    EXPECT_EQ(queued_keys(), std::vector<int>{13});
}

TEST_F(SdlInput, AQuickClickIsHeldUntilTheProgramHasSeenThePress) {
    button(true, 641, 480);  // the middle of the picture
    button(false, 641, 480);
    int x = 0;
    int y = 0;
    EXPECT_EQ(platform::mouse_read(x, y), 1);  // the press, not the release after it
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    EXPECT_TRUE(platform::sdl_input::flush_mouse(input));  // still held: a read may be under way
    EXPECT_EQ(platform::mouse_read(x, y), 1);
    EXPECT_FALSE(platform::sdl_input::flush_mouse(input));  // seen: the release goes on
    EXPECT_EQ(platform::mouse_read(x, y), 0);
}

TEST_F(SdlInput, MovesWithoutButtonChangesGoOnAtOnce) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    for (const int wx : {100, 300, 1279}) {
        event.motion.x = wx;
        event.motion.y = 2000;  // below the picture: the bottom row
        handle_event(input, event, view);
    }
    int x = 0;
    int y = 0;
    EXPECT_EQ(platform::mouse_read(x, y), 0);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 199);
    EXPECT_EQ(input.pending_count, 0);
}

}  // namespace

#endif
