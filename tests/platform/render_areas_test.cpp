// The changed parts of a picture: a few bands of rows, not one rectangle
// around everything that changed.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/platform_fixture.h"

namespace {

using namespace platform;

class RenderAreasTest : public platform_test::PlatformTest {};

// Cells written on text rows (mode 3, 16 pixels to a row) after a first
// picture; the bands expected as x, y, width, height.
TEST_F(RenderAreasTest, ChangedRowsGiveABandEachRunOfRows) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells;  // row, column
        std::vector<FrameArea> bands;
    };
    const Case cases[] = {
        {"a cell at the top and one at the bottom",
         {{0, 3}, {24, 3}},
         {{24, 0, 8, 16}, {24, 384, 8, 16}}},
        {"both ends of one row", {{5, 0}, {5, 79}}, {{0, 80, 640, 16}}},
        {"two rows next to each other join", {{7, 2}, {8, 10}}, {{16, 112, 72, 32}}},
    };
    for (const Case& c : cases) {
        reset_machine(Config{});
        set_video_mode(3);
        Frame frame;
        RenderCachePtr cache = make_render_cache();
        render_changes(frame, *cache);
        for (auto [row, column] : c.cells)
            vram_write(static_cast<uint32_t>((row * 80 + column) * 2), 'X');
        FrameAreas parts;
        const FrameArea whole = render_changes(frame, *cache, &parts);
        ASSERT_EQ(parts.count, static_cast<int>(c.bands.size())) << c.what;
        FrameArea united;
        for (int i = 0; i < parts.count; ++i) {
            const FrameArea& got = parts.parts[i];
            const FrameArea& want = c.bands[static_cast<size_t>(i)];
            EXPECT_EQ(got.x, want.x) << c.what;
            EXPECT_EQ(got.y, want.y) << c.what;
            EXPECT_EQ(got.width, want.width) << c.what;
            EXPECT_EQ(got.height, want.height) << c.what;
            united = unite(united, got);
        }
        EXPECT_EQ(united.width * united.height, whole.width * whole.height) << c.what;
    }
}

// More runs than the list holds: the last part takes the rest in.
TEST(FrameAreas, AFullListJoinsTheLastPart) {
    FrameAreas parts;
    for (int i = 0; i < FrameAreas::MOST + 3; ++i) parts.add({0, i * 40, 8, 16});
    ASSERT_EQ(parts.count, FrameAreas::MOST);
    const FrameArea& last = parts.parts[FrameAreas::MOST - 1];
    EXPECT_EQ(last.y, (FrameAreas::MOST - 1) * 40);
    EXPECT_EQ(last.y + last.height, (FrameAreas::MOST + 2) * 40 + 16);
    parts.add({0, 0, 0, 16});  // an empty area adds nothing
    EXPECT_EQ(parts.count, FrameAreas::MOST);
}

}  // namespace
