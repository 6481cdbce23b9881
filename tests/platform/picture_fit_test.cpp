// The picture's placement in a window or canvas and the mouse's way back to pixels.
#include "platform/picture_fit.h"

#include <gtest/gtest.h>

namespace {

using platform::picture_fit::fit_view;
using platform::picture_fit::View;

TEST(PictureFit, ModeSixIsShownAtDoubleHeight) {
    int width = 0;
    int height = 0;
    platform::picture_fit::shown_size(640, 200, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
    platform::picture_fit::shown_size(640, 400, width, height);
    EXPECT_EQ(height, 400);
    platform::picture_fit::shown_size(640, 480, width, height);
    EXPECT_EQ(height, 480);
}

TEST(PictureFit, PictureTakesTheLargestWholeScaleCentredOrShrinksToFit) {
    const struct {
        int window_width, window_height, shown_width, shown_height;
        View expected;
    } cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},       {1280, 960, 640, 480, {0, 0, 1280, 960}},
        {1280, 960, 640, 400, {0, 80, 1280, 800}},     // text mode letterboxed
        {1279, 960, 640, 480, {319, 240, 640, 480}},   // one pixel short of 2x
        {1920, 1080, 640, 480, {320, 60, 1280, 960}},  // wide screen: bars at the sides
        {2000, 1300, 640, 400, {40, 50, 1920, 1200}}, {800, 600, 640, 480, {80, 60, 640, 480}},
        {320, 240, 640, 480, {0, 0, 320, 240}},     // too small: shrunk to fit
        {600, 480, 640, 480, {0, 15, 600, 450}},    // narrower than 1x: bars above and below
        {1000, 300, 640, 400, {260, 0, 480, 300}},  // lower than 1x: bars at the sides
    };
    for (const auto& c : cases) {
        const View got = fit_view(c.window_width, c.window_height, c.shown_width, c.shown_height);
        EXPECT_EQ(got.x, c.expected.x) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(got.y, c.expected.y) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(got.width, c.expected.width) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(got.height, c.expected.height) << c.window_width << "x" << c.window_height;
    }
}

TEST(PictureFit, ScaleIsHeldToTheDesktop) {
    using platform::picture_fit::window_scale;
    EXPECT_EQ(window_scale(0, 1280, 1024), 2);
    EXPECT_EQ(window_scale(0, 1279, 1024), 1);
    EXPECT_EQ(window_scale(0, 1366, 768), 1);
    EXPECT_EQ(window_scale(0, 3840, 2160), 2);
    EXPECT_EQ(window_scale(0, 600, 400), 1);    // never below 1
    EXPECT_EQ(window_scale(3, 3840, 2160), 3);  // asked for and fits: taken as given
    EXPECT_EQ(window_scale(3, 1280, 1024), 2);  // too large: the largest that fits
    EXPECT_EQ(window_scale(4, 600, 400), 1);
}

TEST(PictureFit, AWindowLargerThanTheDesktopIsShrunkToIt) {
    const struct {
        int requested, desktop_width, desktop_height, width, height;
    } cases[] = {
        // a whole scale that fits, then one held to the largest that fits
        {0, 1280, 1024, 1280, 960},
        {3, 1280, 1024, 1280, 960},
        {0, 640, 480, 640, 480},
        // below one whole scale: the picture's shape, shrunk
        {0, 600, 400, 533, 400},
        {4, 600, 400, 533, 400},
        {1, 800, 400, 533, 400},
        {1, 600, 800, 600, 450},
    };
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        platform::picture_fit::window_size(c.requested, c.desktop_width, c.desktop_height, width,
                                           height);
        EXPECT_EQ(width, c.width) << c.requested << " on " << c.desktop_width << "x"
                                  << c.desktop_height;
        EXPECT_EQ(height, c.height)
            << c.requested << " on " << c.desktop_width << "x" << c.desktop_height;
    }
}

TEST(PictureFit, WindowPositionsBecomeClampedModePixels) {
    const View text_at_2x{0, 80, 1280, 800};  // a 640x400 picture in a 1280x960 window
    const struct {
        int wx, wy, mode_height, x, y;
    } cases[] = {
        {0, 80, 200, 0, 0},          // top left of the picture
        {1279, 879, 200, 639, 199},  // bottom right
        {641, 480, 200, 320, 100},   // the middle
        {3, 83, 200, 1, 0},          // two window pixels per mode pixel across, four down
        {-50, 10, 200, 0, 0},        // in the letterbox above: clamped
        {1400, 950, 200, 639, 199},  // below and right of it
        {641, 480, 480, 320, 240},   // the same spot in the 480-line mode
    };
    for (const auto& c : cases) {
        int x = -1;
        int y = -1;
        platform::picture_fit::window_to_mode(c.wx, c.wy, text_at_2x, 640, c.mode_height, x, y);
        EXPECT_EQ(x, c.x) << c.wx << "," << c.wy;
        EXPECT_EQ(y, c.y) << c.wx << "," << c.wy;
    }
}

}  // namespace
