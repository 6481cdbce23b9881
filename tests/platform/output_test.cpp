// The exit files: the text dump (text memory or shadow grid, UTF-8) and the
// PNG screenshot read back pixel for pixel; and the generated fonts.
#include <png.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/font.h"
#include "platform/platform_fixture.h"

namespace {

using namespace platform;
using platform_test::PlatformTest;

// Drives the emulated screen through the fixture's fresh machine, writes it out with
// write_text_dump or write_screenshot, and reads the file back to compare. Dumps are split into
// lines and checked against literal text; a screenshot is decoded with libpng and checked against
// a second render of the same machine state, so nothing may change that state in between. The Font
// tests need no machine and look straight into the glyph tables.
class OutputTest : public PlatformTest {};

// A file that can't be opened gives an empty string rather than an error, so callers notice it
// through their size checks.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files of their own per test: ctest runs the tests side by side.
std::string temp_path(const std::string& name) {
    // Null outside a running test, so this helper may be called only from a test body or its
    // helpers.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "tavro-" + test->test_suite_name() + "-" + test->name() + "-" +
           name;
}

// A failed write is recorded with EXPECT because ASSERT can't return from a non-void function. A
// newline ending the last row adds no extra line, so the line count equals the row count.
std::vector<std::string> dump_lines() {
    std::string path = temp_path("dump.txt");
    std::string error;
    EXPECT_TRUE(write_text_dump(path, error)) << error;
    std::vector<std::string> lines;
    std::istringstream in(read_file(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(OutputTest, TextModeDumpReadsTextMemoryAsUtf8) {
    set_video_mode(3);
    type("Hello  ");
    set_cursor_position(0, 2);
    type("\xC9\xCD\xBB \x82\xE1\x01\x7F\xFE");
    // Row 4 at 160 bytes a row, then byte 20, which is column 10 at two bytes a cell: hence the
    // ten spaces expected before the x.
    vram_write(4 * 160 + 20, 'x');  // written straight to memory
    std::vector<std::string> lines = dump_lines();
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "Hello");  // trailing blanks trimmed
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "\u2554\u2550\u2557 \u00E9\u00DF\u263A\u2302\u25A0");
    EXPECT_EQ(lines[4], "          x");
}

TEST_F(OutputTest, GraphicsDumpReadsWhatTheTeletypeLastWrote) {
    set_video_mode(0x12);
    set_cursor_position(52, 12);
    type("Black to move");
    vram_write(0, 0xFF);  // pixels only: not text
    std::vector<std::string> lines = dump_lines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[12], std::string(52, ' ') + "Black to move");
    // The second mode set must also clear the remembered text, or row 12 would still hold the
    // earlier line.
    set_video_mode(6);
    type("cga");
    lines = dump_lines();
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "cga");
    EXPECT_EQ(lines[12], "");
}

TEST_F(OutputTest, TextGridReportsTheModesSize) {
    char grid[80 * 30];
    int columns = 0, rows = 0;
    set_video_mode(0x12);
    text_grid(grid, columns, rows);
    EXPECT_EQ(columns, 80);
    EXPECT_EQ(rows, 30);
    set_video_mode(3);
    text_grid(grid, columns, rows);
    EXPECT_EQ(rows, 25);
}

TEST_F(OutputTest, UnwritableFilesAreReported) {
    std::string error;
    EXPECT_FALSE(write_text_dump("/nonexistent-dir/x.txt", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.txt"), std::string::npos);
    error.clear();
    EXPECT_FALSE(write_screenshot("/nonexistent-dir/x.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

// Reads a PNG back as 0xRRGGBB pixels.
bool read_png(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels) {
    png_image image;
    // libpng's simplified API wants the struct zeroed and its version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Checked here because the format still describes the file itself; the assignment below
    // replaces it with the layout wanted for output.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);  // RGB, no alpha
    image.format = PNG_FORMAT_RGB;
    // The size macro depends on the format, so the format has to be set first: three bytes a
    // pixel.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Bytes 0x12, 0x34, 0x56 become 0x123456.
        pixels[i] = static_cast<uint32_t>(rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2]);
    }
    return true;
}

// A failed ASSERT leaves only this helper, so the calling test still goes on to its next mode.
void expect_png_equals_render(const std::string& name) {
    std::string path = temp_path(name);
    std::string error;
    ASSERT_TRUE(write_screenshot(path, error)) << error;
    auto frame = std::make_unique<Frame>();
    render(*frame);
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(read_png(path, width, height, pixels));
    ASSERT_EQ(width, frame->width);
    ASSERT_EQ(height, frame->height);
    for (int i = 0; i < width * height; ++i) {
        // The mask drops the frame's top byte, which the RGB file doesn't carry.
        ASSERT_EQ(pixels[i], frame->pixels[i] & 0xFFFFFF)
            << "pixel " << i % width << "," << i / width;
    }
}

TEST_F(OutputTest, ScreenshotRoundTripInEveryMode) {
    set_video_mode(3);
    type("text \xB0\xB1\xB2");
    // Offset 1 is the attribute byte of the first cell: yellow on red.
    vram_write(1, 0x4E);
    expect_png_equals_render("tavro-shot-3.png");

    set_video_mode(6);
    type("two colours");
    vram_write(8192 + 500, 0xA5);
    expect_png_equals_render("tavro-shot-6.png");

    set_video_mode(0x12);
    for (int c = 0; c < 16; ++c) {
        set_teletype_colour(static_cast<uint8_t>(c));
        type("\xDB");
    }
    set_dac_register(62, 58, 29, 7);
    set_mouse_present(true);
    mouse_reset();
    mouse_show();
    set_mouse_state(300, 200, 0);
    expect_png_equals_render("tavro-shot-12.png");
}

TEST(Font, EveryCodeButTheBlanksHasAGlyph) {
    for (int code = 1; code < 256; ++code) {
        if (code == ' ' || code == 0xFF) continue;  // space and no-break space are blank
        int lit16 = 0, lit8 = 0;
        // Counts rows with a lit pixel, at one byte a row; code 65 starts at byte 1040.
        for (int i = 0; i < 16; ++i) lit16 += font::glyphs_8x16[code * 16 + i] != 0;
        for (int i = 0; i < 8; ++i) lit8 += font::glyphs_8x8[code * 8 + i] != 0;
        EXPECT_GT(lit16, 0) << "8x16 code " << code;
        EXPECT_GT(lit8, 0) << "8x8 code " << code;
    }
}

// A nonzero memcmp asks for just one differing row, and both sizes are checked because their
// tables are separate.
TEST(Font, DoubleBoxLinesAreNotSingleOnes) {
    // 0xC9 is the double top-left corner, 0xDA the single one.
    EXPECT_NE(std::memcmp(&font::glyphs_8x16[0xC9 * 16], &font::glyphs_8x16[0xDA * 16], 16), 0);
    EXPECT_NE(std::memcmp(&font::glyphs_8x8[0xC9 * 8], &font::glyphs_8x8[0xDA * 8], 8), 0);
    // The 8-pixel console fonts draw pi (0xE3) as an identity sign (0xF0).
    EXPECT_NE(std::memcmp(&font::glyphs_8x8[0xE3 * 8], &font::glyphs_8x8[0xF0 * 8], 8), 0);
    // The full block and the small square differ too.
    EXPECT_NE(std::memcmp(&font::glyphs_8x16[0xDB * 16], &font::glyphs_8x16[0xFE * 16], 16), 0);
}

}  // namespace
