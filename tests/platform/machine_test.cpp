// The emulated PC: plane logic, interleaved memory, teletype in every mode,
// palette and DAC through render, ports, timer, clock, keyboard, mouse driver.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/font.h"
#include "platform/platform_fixture.h"

namespace {

using namespace platform;
using platform_test::PlatformTest;

class MachineTest : public PlatformTest {};

// The video fill: map mask 0x0F, set/reset = high byte of the plane
// mask, enable set/reset = low byte, then the pattern to every byte.
void planar_fill(uint32_t offset, uint8_t pattern, uint16_t plane_mask) {
    port_out_word(0x3C4, 0x0F02);
    port_out_word(0x3CE, static_cast<uint16_t>((plane_mask & 0xFF00) | 0));
    port_out_word(0x3CE, static_cast<uint16_t>((plane_mask & 0xFF) << 8 | 1));
    vram_write(offset, pattern);
    port_out_word(0x3CE, 0x0000);
    port_out_word(0x3CE, 0x0001);
}

// ---------------------------------------------------------------------------
// Mode 0x12 planes.

TEST_F(MachineTest, FillPatternsGiveTheColoursOfPart61) {
    set_video_mode(0x12);
    struct Case {
        uint16_t mask;
        int colour;
    } cases[] = {{6, 9}, {12, 3}, {1, 14}, {0, 15}};
    for (int i = 0; i < 4; ++i) {
        planar_fill(static_cast<uint32_t>(i), 0xFF, cases[i].mask);
        for (int b = 0; b < 8; ++b)
            EXPECT_EQ(planar_colour(i * 8 + b, 0), cases[i].colour) << "mask " << cases[i].mask;
    }
}

TEST_F(MachineTest, PatternBitsChooseBetweenColourAndBlack) {
    set_video_mode(0x12);
    planar_fill(80 * 7 + 5, 0x80, 6);
    EXPECT_EQ(planar_colour(40, 7), 9);
    for (int x = 41; x < 48; ++x) EXPECT_EQ(planar_colour(x, 7), 0);
    planar_fill(0, 0, 0);  // erase
    EXPECT_EQ(planar_colour(0, 0), 0);
}

TEST_F(MachineTest, MapMaskChoosesThePlanesAWriteReaches) {
    set_video_mode(0x12);
    for (int p = 0; p < 4; ++p) {
        port_out_word(0x3C4, static_cast<uint16_t>((1 << p) << 8 | 2));
        vram_write(100, static_cast<uint8_t>(0x11 << p));
    }
    port_out_word(0x3C4, 0x0F02);
    for (int p = 0; p < 4; ++p) {
        port_out_word(0x3CE, static_cast<uint16_t>(p << 8 | 4));
        EXPECT_EQ(vram_read(100), static_cast<uint8_t>(0x11 << p)) << "plane " << p;
    }
}

TEST_F(MachineTest, SetResetReplacesTheByteOnlyInEnabledPlanes) {
    set_video_mode(0x12);
    port_out_word(0x3CE, 0x0500);  // set/reset planes 0 and 2
    port_out_word(0x3CE, 0x0301);  // enabled for planes 0 and 1
    vram_write(0, 0x3C);
    const uint8_t expected[4] = {0xFF, 0x00, 0x3C, 0x3C};
    for (int p = 0; p < 4; ++p) {
        port_out_word(0x3CE, static_cast<uint16_t>(p << 8 | 4));
        EXPECT_EQ(vram_read(0), expected[p]) << "plane " << p;
    }
}

TEST_F(MachineTest, ModeSetResetsPlaneRegistersAndClearsTheScreen) {
    set_video_mode(0x12);
    planar_fill(10, 0xFF, 6);
    port_out_word(0x3C4, 0x0102);
    port_out_word(0x3CE, 0x0F01);
    port_out_word(0x3CE, 0x0304);
    set_video_mode(0x12);
    EXPECT_EQ(planar_colour(80, 0), 0);
    EXPECT_EQ(port_in(0x3CF), 0);  // index 4 still selected: read map 0
    port_out(0x3C4, 2);
    EXPECT_EQ(port_in(0x3C5), 0x0F);
    vram_write(0, 0xFF);
    EXPECT_EQ(planar_colour(0, 0), 15);
}

TEST_F(MachineTest, OffsetsOutsideTheModesMemoryAreIgnored) {
    set_video_mode(0x12);
    uint64_t before = screen_generation();
    vram_write(38400, 0xFF);
    EXPECT_EQ(vram_read(38400), 0xFF);  // open bus
    EXPECT_EQ(screen_generation(), before);
    set_video_mode(6);
    vram_write(0x4000, 0x12);
    EXPECT_EQ(vram_read(0x4000), 0xFF);
}

// ---------------------------------------------------------------------------
// Mode 6 and text memory.

TEST_F(MachineTest, Mode6RowsInterleaveBetweenTwoBanks) {
    set_video_mode(6);
    vram_write(8192 + 3, 0x80);    // row 1, byte 3: the second bank
    vram_write(80 * 2 + 1, 0x01);  // row 4, byte 1
    Frame& f = frame();
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 200);
    EXPECT_EQ(pixel(f, 24, 1), 0xFFFFFFu);
    EXPECT_EQ(pixel(f, 25, 1), 0u);
    EXPECT_EQ(pixel(f, 24, 0), 0u);
    EXPECT_EQ(pixel(f, 15, 4), 0xFFFFFFu);
    EXPECT_EQ(pixel(f, 15, 5), 0u);
}

TEST_F(MachineTest, TextModeSetClearsCellsToBlankOnAttribute7) {
    vram_write(0, 'Q');
    set_video_mode(3);
    EXPECT_EQ(vram_read(0), ' ');
    EXPECT_EQ(vram_read(1), 7);
    EXPECT_EQ(vram_read(3999), 7);
}

// ---------------------------------------------------------------------------
// Teletype.

TEST_F(MachineTest, TextTeletypeWritesCharactersAndKeepsAttributes) {
    set_video_mode(3);
    vram_write(3, 0x1E);
    type("AB");
    EXPECT_EQ(vram_read(0), 'A');
    EXPECT_EQ(vram_read(1), 7);
    EXPECT_EQ(vram_read(2), 'B');
    EXPECT_EQ(vram_read(3), 0x1E);
    int column, row;
    get_cursor_position(column, row);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 0);
}

TEST_F(MachineTest, TeletypeControlCodesInEveryMode) {
    for (int mode : {3, 6, 0x12}) {
        SCOPED_TRACE(mode);
        set_video_mode(mode);
        int column, row;
        type("\b");
        get_cursor_position(column, row);
        EXPECT_EQ(column, 0);  // not past column 0
        type("abcde\b\bX");
        EXPECT_EQ(grid_row(0).substr(0, 5), "abcXe");
        type("\r");
        get_cursor_position(column, row);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(row, 0);
        type("\n\n");
        get_cursor_position(column, row);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(row, 2);
        type("Z\n");
        get_cursor_position(column, row);
        EXPECT_EQ(column, 1);  // LF keeps the column
        EXPECT_EQ(row, 3);
        set_cursor_position(79, 5);
        type("wr");
        EXPECT_EQ(grid_row(5)[79], 'w');
        EXPECT_EQ(grid_row(6)[0], 'r');
        int last = mode == 0x12 ? 29 : 24;
        set_cursor_position(0, last);
        type("end\n");
        EXPECT_EQ(grid_row(last - 1).substr(0, 3), "end");
        EXPECT_EQ(grid_row(5 - 1)[79], 'w');  // scrolled up a row
        EXPECT_EQ(grid_row(last), std::string(80, ' '));
    }
}

TEST_F(MachineTest, TextTeletypeWrapsAndScrolls) {
    set_video_mode(3);
    set_cursor_position(79, 0);
    type("X");
    int column, row;
    get_cursor_position(column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 1);
    set_cursor_position(0, 1);
    type("top");
    vram_write(24 * 160 + 1, 0x4F);
    set_cursor_position(79, 24);
    type("Z");
    get_cursor_position(column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(grid_row(0).substr(0, 3), "top");
    EXPECT_EQ(grid_row(23)[79], 'Z');
    EXPECT_EQ(vram_read(23 * 160 + 1), 0x4F);  // attributes scroll with the text
    EXPECT_EQ(grid_row(24), std::string(80, ' '));
    for (int c = 0; c < 80; ++c) EXPECT_EQ(vram_read(24 * 160 + c * 2 + 1), 7);
    type("\n");
    EXPECT_EQ(grid_row(22)[79], 'Z');
}

TEST_F(MachineTest, TeletypeClampsRowsPastTheScreen) {
    set_video_mode(3);
    set_cursor_position(3, 40);
    int column, row;
    get_cursor_position(column, row);
    EXPECT_EQ(row, 40);  // stored as given
    type("K");
    EXPECT_EQ(grid_row(24)[3], 'K');
    get_cursor_position(column, row);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 24);
}

TEST_F(MachineTest, VgaTeletypeDrawsOpaqueGlyphsInTheTeletypeColour) {
    set_video_mode(0x12);
    for (int y = 32; y < 48; ++y)
        planar_fill(static_cast<uint32_t>(y * 80 + 1), 0xFF, 6);  // colour 9
    set_teletype_colour(14);
    set_cursor_position(1, 2);
    type("A");
    const uint8_t* glyph = &font::glyphs_8x16['A' * 16];
    for (int i = 0; i < 16; ++i) {
        for (int b = 0; b < 8; ++b) {
            int expected = (glyph[i] >> (7 - b) & 1) ? 14 : 0;
            ASSERT_EQ(planar_colour(8 + b, 32 + i), expected) << "row " << i << " bit " << b;
        }
    }
    EXPECT_EQ(grid_row(2)[1], 'A');
}

TEST_F(MachineTest, VgaTeletypeScrollsAtRow30) {
    set_video_mode(0x12);
    set_teletype_colour(15);
    type("first");
    set_cursor_position(0, 29);
    type("last\n");
    int column, row;
    get_cursor_position(column, row);
    EXPECT_EQ(row, 29);
    EXPECT_EQ(grid_row(28).substr(0, 4), "last");
    EXPECT_EQ(grid_row(29), std::string(80, ' '));
    // The glyph moved up 16 pixel rows with its cell.
    const uint8_t* glyph = &font::glyphs_8x16['l' * 16];
    for (int i = 0; i < 16; ++i) {
        for (int b = 0; b < 8; ++b)
            ASSERT_EQ(planar_colour(b, 28 * 16 + i), (glyph[i] >> (7 - b) & 1) ? 15 : 0);
    }
    for (int x = 0; x < 640; x += 7) ASSERT_EQ(planar_colour(x, 29 * 16 + 5), 0);
}

TEST_F(MachineTest, Mode6TeletypeDraws8x8GlyphsAndScrollsAtRow25) {
    set_video_mode(6);
    set_teletype_colour(3);  // mode 6 draws white whatever the colour
    set_cursor_position(2, 1);
    type("M");
    const uint8_t* glyph = &font::glyphs_8x8['M' * 8];
    Frame& f = frame();
    for (int i = 0; i < 8; ++i) {
        for (int b = 0; b < 8; ++b) {
            ASSERT_EQ(pixel(f, 16 + b, 8 + i), (glyph[i] >> (7 - b) & 1) ? 0xFFFFFFu : 0u);
        }
    }
    set_cursor_position(0, 24);
    type("W\n");
    EXPECT_EQ(grid_row(23)[0], 'W');
    const uint8_t* w = &font::glyphs_8x8['W' * 8];
    Frame& g = frame();
    for (int i = 0; i < 8; ++i) {
        for (int b = 0; b < 8; ++b)
            ASSERT_EQ(pixel(g, b, 23 * 8 + i), (w[i] >> (7 - b) & 1) ? 0xFFFFFFu : 0u);
    }
    int column, row;
    get_cursor_position(column, row);
    EXPECT_EQ(row, 24);
}

TEST_F(MachineTest, WrapInGraphicsModes) {
    set_video_mode(0x12);
    set_cursor_position(79, 3);
    type("ab");
    EXPECT_EQ(grid_row(3)[79], 'a');
    EXPECT_EQ(grid_row(4)[0], 'b');
}

TEST_F(MachineTest, ShadowGridIsClearedByModeSet) {
    set_video_mode(0x12);
    type("panel text");
    EXPECT_EQ(grid_row(0).substr(0, 10), "panel text");
    set_video_mode(0x12);
    EXPECT_EQ(grid_row(0), std::string(80, ' '));
}

TEST_F(MachineTest, BellBeepsAndRestoresTheSpeaker) {
    set_video_mode(3);
    type("\a");
    ASSERT_EQ(backend.speaker.size(), 2u);
    EXPECT_TRUE(backend.speaker[0].on);
    EXPECT_FALSE(backend.speaker[1].on);
    EXPECT_EQ(grid_row(0), std::string(80, ' '));  // nothing drawn
    EXPECT_GT(backend.time_us, 0);
}

// ---------------------------------------------------------------------------
// Colours as rendered.

TEST_F(MachineTest, TextAttributesRenderForegroundAndBackground) {
    set_video_mode(3);
    vram_write(0, 0xDB);  // full block
    vram_write(1, 0x1E);
    vram_write(2, ' ');
    vram_write(3, 0x9E);  // blink bit: the background stays dark blue
    set_cursor_position(10, 10);
    Frame& f = frame();
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 400);
    EXPECT_EQ(pixel(f, 3, 5), 0xFFFF55u);
    EXPECT_EQ(pixel(f, 11, 5), 0x0000AAu);
    // The cursor: the last two rows of its cell in the cell's colour.
    EXPECT_EQ(pixel(f, 83, 10 * 16 + 15), 0xAAAAAAu);
    EXPECT_EQ(pixel(f, 83, 10 * 16 + 13), 0u);
}

TEST_F(MachineTest, VgaColoursGoThroughPaletteAndDac) {
    set_video_mode(0x12);
    auto show = [](int x, int colour) {
        port_out_word(0x3C4, 0x0F02);
        port_out_word(0x3CE, static_cast<uint16_t>(colour << 8));
        port_out_word(0x3CE, 0x0F01);
        vram_write(static_cast<uint32_t>(x), 0);
        port_out_word(0x3CE, 0x0001);
    };
    const uint32_t defaults[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) show(c, c);
    Frame& f = frame();
    ASSERT_EQ(f.height, 480);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(pixel(f, c * 8 + 4, 0), defaults[c]) << "colour " << c;

    set_dac_register(57, 0, 35, 35);  // colour 9 of the colour table
    set_palette_register(6, 6);       // the table's colour 6 uses DAC 6
    set_dac_register(6, 40, 20, 5);
    Frame& g = frame();
    EXPECT_EQ(pixel(g, 9 * 8, 0), 0x008D8Du);  // 35 * 255 / 63 = 141
    EXPECT_EQ(pixel(g, 6 * 8, 0), 0xA15014u);
    for (int i = 0; i < 16; ++i) set_palette_register(i, 0);  // blank_palette
    Frame& h = frame();
    for (int c = 0; c < 16; ++c) EXPECT_EQ(pixel(h, c * 8 + 4, 0), 0u);
    EXPECT_EQ(read_palette_register(7), 0);
}

TEST_F(MachineTest, PaletteCallsOnlyWorkInMode12) {
    set_video_mode(6);
    set_palette_register(1, 4);
    set_dac_register(1, 63, 63, 63);
    set_video_mode(0x12);
    EXPECT_EQ(read_palette_register(1), 1);
    EXPECT_EQ(read_palette_register(6), 20);
    EXPECT_EQ(read_palette_register(8), 56);
}

TEST_F(MachineTest, ScreenGenerationChangesOnlyWithThePicture) {
    set_video_mode(0x12);
    uint64_t g0 = screen_generation();
    vram_write(5, 0);  // already 0
    EXPECT_EQ(screen_generation(), g0);
    vram_write(5, 1);
    uint64_t g1 = screen_generation();
    EXPECT_NE(g1, g0);
    set_dac_register(1, 1, 2, 3);
    EXPECT_NE(screen_generation(), g1);
}

// ---------------------------------------------------------------------------
// Ports, timer, clock.

TEST_F(MachineTest, RetraceBitFollowsA70HzRefresh) {
    int seen_set = 0, changes = 0;
    bool last = false;
    backend.time_us = 0;
    for (int i = 0; i < 2000; ++i) {  // 2000 reads of 100 us: 0.2 s, 14 frames
        bool retrace = port_in(0x3DA) & 8;
        seen_set += retrace;
        changes += retrace != last;
        last = retrace;
    }
    EXPECT_NEAR(changes, 28, 2);
    EXPECT_NEAR(seen_set, 200, 20);  // a tenth of the time
    backend.time_us = 14285 / 2;
    EXPECT_EQ(port_in(0x3DA) & 8, 0);
    backend.time_us = 14285 * 95 / 100;
    EXPECT_EQ(port_in(0x3DA) & 9, 9);
}

TEST_F(MachineTest, TimerChannel2AndSpeakerGate) {
    port_out(0x43, 0xB6);
    port_out(0x42, 665 & 0xFF);
    EXPECT_TRUE(backend.speaker.empty());  // only the low byte so far
    port_out(0x42, 665 >> 8);
    ASSERT_EQ(backend.speaker.size(), 1u);
    EXPECT_FALSE(backend.speaker[0].on);
    EXPECT_EQ(backend.speaker[0].divisor, 665);
    uint8_t saved = port_in(0x61);
    port_out(0x61, saved | 3);
    ASSERT_EQ(backend.speaker.size(), 2u);
    EXPECT_TRUE(backend.speaker[1].on);
    EXPECT_EQ(backend.speaker[1].divisor, 665);
    port_out(0x61, saved | 1);  // one gate bit is not enough
    port_out(0x61, saved);
    ASSERT_EQ(backend.speaker.size(), 3u);
    EXPECT_FALSE(backend.speaker[2].on);
    // 1331000 div 20 = 66550; its low 16 bits are 1014.
    port_out(0x43, 0xB6);
    port_out(0x42, static_cast<uint8_t>(66550 & 0xFF));
    port_out(0x42, static_cast<uint8_t>((66550 & 0xFFFF) >> 8));
    EXPECT_EQ(backend.speaker.back().divisor, 1014);
}

TEST_F(MachineTest, TicksCountAt18Point2PerSecond) {
    backend.time_us = 0;
    EXPECT_EQ(bios_ticks(), 0u);
    backend.time_us = 1000000;
    EXPECT_EQ(bios_ticks(), 18u);
    backend.time_us = 3600LL * 1000000;
    EXPECT_EQ(bios_ticks(), 65543u);           // 3600 * 18.2065
    backend.time_us = 25LL * 86400 * 1000000;  // no midnight wrap
    EXPECT_GT(bios_ticks(), 1573040u * 24);
}

TEST_F(MachineTest, RequestExitEndsTheNextPlatformCall) {
    request_exit(0);
    EXPECT_THROW(bios_ticks(), ProgramExit);
    uint8_t ch;
    EXPECT_THROW(console_input(ch), ProgramExit);
    try {
        relax();
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 0);
    }
}

// ---------------------------------------------------------------------------
// Keyboard.

TEST_F(MachineTest, KeysArriveOnePerPollAndExtendedKeysAsZeroThenScanCode) {
    uint8_t ch = 99;
    EXPECT_FALSE(console_input(ch));
    EXPECT_EQ(backend.idle_polls, 1);
    EXPECT_FALSE(key_waiting());
    push_key('a');
    push_extended_key(59);
    push_key(3);
    EXPECT_TRUE(key_waiting());
    std::vector<int> got;
    while (console_input(ch)) got.push_back(ch);
    EXPECT_EQ(got, (std::vector<int>{'a', 0, 59, 3}));
    EXPECT_EQ(backend.idle_polls, 2);
}

// ---------------------------------------------------------------------------
// Mouse driver.

TEST_F(MachineTest, MouseAbsentAnswersNothing) {
    EXPECT_FALSE(mouse_reset());
    set_mouse_state(10, 10, 1);
    int x, y;
    EXPECT_EQ(mouse_read(x, y), 0);
    EXPECT_EQ(backend.mouse_polls, 1);
}

TEST_F(MachineTest, MouseButtonsAndPositionClampedToTheMode) {
    set_mouse_present(true);
    set_video_mode(0x12);
    EXPECT_TRUE(mouse_reset());
    set_mouse_state(700, 470, 3);
    int x, y;
    EXPECT_EQ(mouse_read(x, y), 3);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 470);
    set_video_mode(6);
    EXPECT_EQ(mouse_read(x, y), 3);
    EXPECT_EQ(y, 199);
    set_mouse_state(-5, 150, 2);
    EXPECT_EQ(mouse_read(x, y), 2);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 150);
}

TEST_F(MachineTest, PointerVisibleOnlyWhenTheCountSaysSo) {
    set_mouse_present(true);
    set_video_mode(0x12);
    mouse_reset();
    set_mouse_state(100, 50, 0);
    auto drawn = [this] {
        Frame& f = frame();
        return pixel(f, 100, 50) == 0 && pixel(f, 101, 52) == 0xFFFFFFu;
    };
    EXPECT_FALSE(drawn());  // reset hides it
    mouse_show();
    EXPECT_TRUE(drawn());
    mouse_show();  // the driver does not count past visible
    mouse_hide();
    EXPECT_FALSE(drawn());
    mouse_hide();
    mouse_show();
    EXPECT_FALSE(drawn());  // count back at 0 only
    mouse_show();
    EXPECT_TRUE(drawn());
    uint64_t g = screen_generation();
    set_mouse_state(200, 60, 0);
    EXPECT_NE(screen_generation(), g);
    mouse_reset();
    EXPECT_FALSE(drawn());
}

// ---------------------------------------------------------------------------
// DOS odds and ends.

TEST_F(MachineTest, FreeMemoryIsTheBudget) {
    EXPECT_EQ(free_memory(), default_memory_budget());
    Config config;
    config.memory = 60101;
    reset_machine(config);
    EXPECT_EQ(free_memory(), 60101);
    config.memory = int64_t{8} << 30;
    reset_machine(config);
    EXPECT_EQ(free_memory(), INT32_MAX);
}

TEST_F(MachineTest, PrinterAppendsToItsFile) {
    std::string path = ::testing::TempDir() + "tavro-MachineTest-printer.txt";
    std::remove(path.c_str());
    Config config;
    config.printer = path;
    reset_machine(config);
    for (char c : std::string("AB\n\x1b")) printer_out(static_cast<uint8_t>(c));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "AB\n\x1b");
    reset_machine(Config{});  // closes the file
    std::remove(path.c_str());
}

TEST_F(MachineTest, GraphicsFontIsTheCodePage437Font) {
    const uint8_t* font = graphics_font();
    int lit = 0;
    for (int i = 0; i < 16; ++i) lit += font['A' * 16 + i] != 0;
    EXPECT_GT(lit, 6);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(font[i], 0);  // code 0 is blank
        EXPECT_EQ(font[32 * 16 + i], 0);
        EXPECT_EQ(font[0xDB * 16 + i], 0xFF);  // full block
    }
}

}  // namespace
