// The mouse driver wrappers with and without a driver.
#include "screen/mouse.h"

#include <gtest/gtest.h>

#include "play/virtual_pc.h"

namespace {

using namespace screen;

class Mouse : public test_pc::PcTest {};

TEST_F(Mouse, WithoutADriverEverythingIsSilent) {
    platform::set_mouse_present(false);
    platform::set_mouse_state(100, 50, 1);
    mouse_reset();
    EXPECT_EQ(mouse.mouse_present, 0);
    show_pointer();
    EXPECT_EQ(platform::machine.pointer_level, 0);
    EXPECT_EQ(read_mouse(), 0);
    EXPECT_EQ(mouse.mouse_x, 0);
    // Presence, once lost, never comes back.
    platform::set_mouse_present(true);
    mouse_reset();
    EXPECT_EQ(mouse.mouse_present, 0);
    EXPECT_EQ(read_mouse(), 0);
}

TEST_F(Mouse, ReadMouseStoresThePositionAndReturnsTheButtons) {
    platform::set_mouse_present(true);
    mouse_reset();
    ASSERT_EQ(mouse.mouse_present, 1);
    platform::set_mouse_state(123, 45, 2);
    EXPECT_EQ(read_mouse(), 2);
    EXPECT_EQ(mouse.mouse_x, 123);
    EXPECT_EQ(mouse.mouse_y, 45);
    platform::set_mouse_state(0, 199, 3);
    EXPECT_EQ(read_mouse(), 3);
    EXPECT_EQ(mouse.mouse_y, 199);
}

TEST_F(Mouse, ShowAndHidePassThroughTheDriverCount) {
    platform::set_mouse_present(true);
    mouse_reset();
    show_pointer();
    EXPECT_EQ(platform::machine.pointer_level, 1);
    hide_pointer();
    hide_pointer();
    EXPECT_EQ(platform::machine.pointer_level, -1);
    show_pointer();
    show_pointer();
    EXPECT_EQ(platform::machine.pointer_level, 1);
}

}  // namespace
