// The character-set unit: code page 437 by Unicode meaning each way, and the
// UTF-8 decoder's strictness (every well-formed character back, every
// malformed one refused with the length it skips).
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::charset;

std::string utf8_of(uint32_t code_point) {
    std::string out;
    append_utf8(out, code_point);
    return out;
}

TEST(Charset, CodePageMeaningsAreThePcs) {
    const struct {
        uint8_t byte;
        uint16_t code_point;
    } cases[] = {
        {0x00, 0x0000},  // blank
        {0x01, 0x263A},  // the control codes show symbols
        {0x15, 0x00A7}, {0x41, 0x0041}, {0x7F, 0x2302}, {0x80, 0x00C7},
        {0xB0, 0x2591}, {0xC5, 0x253C}, {0xE3, 0x03C0}, {0xFF, 0x00A0},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437_unicode[c.byte], c.code_point) << int{c.byte};
}

TEST(Charset, EveryCodePageByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const uint32_t code_point = cp437_unicode[b];
        EXPECT_EQ(cp437_byte(code_point), std::optional<uint8_t>(static_cast<uint8_t>(b))) << b;
        const std::string text = utf8_of(code_point);
        const Utf8Char back = decode_utf8(text);
        EXPECT_TRUE(back.valid) << b;
        EXPECT_EQ(back.code_point, code_point) << b;
        EXPECT_EQ(back.length, text.size()) << b;
    }
}

TEST(Charset, CharactersOutsideTheCodePageHaveNoByte) {
    for (const uint32_t code_point :
         {0x01u, 0x1Bu, 0x7Fu, 0xA9u, 0xC0u, 0x20ACu, 0xFFFDu, 0x1F600u}) {
        EXPECT_EQ(cp437_byte(code_point), std::nullopt) << std::hex << code_point;
    }
}

// Every scalar value encodes to its shortest form and decodes back to itself.
TEST(Charset, EveryCharacterEncodesAndDecodesBack) {
    for (uint32_t code_point = 0; code_point <= 0x10FFFF; ++code_point) {
        if (code_point == 0xD800) code_point = 0xE000;  // the surrogates are no characters
        const std::string text = utf8_of(code_point);
        const size_t shortest = code_point < 0x80      ? 1
                                : code_point < 0x800   ? 2
                                : code_point < 0x10000 ? 3
                                                       : 4;
        ASSERT_EQ(text.size(), shortest) << std::hex << code_point;
        const Utf8Char back = decode_utf8(text);
        ASSERT_TRUE(back.valid) << std::hex << code_point;
        ASSERT_EQ(back.code_point, code_point);
        ASSERT_EQ(back.length, shortest);
    }
}

TEST(Charset, NoCharacterIsEncodedAsASurrogateOrBeyondUnicode) {
    const std::string replacement = "\xEF\xBF\xBD";
    for (const uint32_t code_point : {0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu})
        EXPECT_EQ(utf8_of(code_point), replacement) << std::hex << code_point;
}

// A malformed sequence is refused and skips the bytes that could still have
// begun a well-formed one, so the next character starts at the first byte
// that did not fit.
TEST(Charset, MalformedSequencesAreRefused) {
    const struct {
        const char* what;
        std::string bytes;
        size_t skipped;
    } cases[] = {
        {"stray continuation byte", "\x80", 1},
        {"stray last continuation byte",
         "\xBF"
         "a",
         1},
        {"overlong NUL", std::string("\xC0\x80", 2), 1},
        {"overlong two-byte form", "\xC1\xBF", 1},
        {"overlong three-byte form", "\xE0\x80\x80", 1},
        {"overlong three-byte U+07FF", "\xE0\x9F\xBF", 1},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", 1},
        {"first surrogate", "\xED\xA0\x80", 1},
        {"last surrogate", "\xED\xBF\xBF", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 1},
        {"lead beyond F4", "\xF5\x80\x80\x80", 1},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 1},
        {"byte FF", "\xFF", 1},
        {"two-byte cut short at the end", "\xC3", 1},
        {"three-byte cut short at the end", "\xE2\x82", 2},
        {"four-byte cut short at the end", "\xF0\x9F\x98", 3},
        {"two-byte broken by ASCII",
         "\xC3"
         "a",
         1},
        {"three-byte broken by ASCII",
         "\xE2\x82"
         "a",
         2},
        {"four-byte broken by a lead byte", "\xF0\x9F\xC3\xA9", 2},
    };
    for (const auto& c : cases) {
        const Utf8Char got = decode_utf8(c.bytes);
        EXPECT_FALSE(got.valid) << c.what;
        EXPECT_EQ(got.code_point, REPLACEMENT) << c.what;
        EXPECT_EQ(got.length, c.skipped) << c.what;
        EXPECT_FALSE(is_utf8(c.bytes)) << c.what;
    }
    EXPECT_EQ(decode_utf8("").length, 0u);
}

// No two- or three-byte string is taken but the shortest form of a
// character: every one decoded as valid encodes back to the same bytes.
TEST(Charset, OnlyShortestFormsAreTaken) {
    int valid_three = 0;
    for (uint32_t bytes = 0; bytes < (1u << 24); ++bytes) {
        const std::string text{static_cast<char>(bytes >> 16), static_cast<char>(bytes >> 8),
                               static_cast<char>(bytes)};
        const Utf8Char got = decode_utf8(text);
        if (!got.valid) continue;
        ASSERT_EQ(utf8_of(got.code_point), text.substr(0, got.length)) << std::hex << bytes;
        if (got.length == 3) ++valid_three;
    }
    // U+0800..U+FFFF less the 2048 surrogates.
    EXPECT_EQ(valid_three, 0x10000 - 0x800 - 0x800);
}

TEST(Charset, WholeTextsAreCheckedToTheirEnd) {
    EXPECT_TRUE(is_utf8(""));
    EXPECT_TRUE(is_utf8("caf\xC3\xA9 \xE2\x96\x91 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(is_utf8("caf\xE9 au lait"));  // Latin-1
    EXPECT_FALSE(is_utf8("ends cut short \xE2\x96"));
}

TEST(Charset, CStringsAreDecodedCharacterByCharacter) {
    const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(next_utf8(text), 'a');
    EXPECT_EQ(next_utf8(text), 0xE9u);
    EXPECT_EQ(next_utf8(text), 0x20ACu);
    EXPECT_EQ(next_utf8(text), 0x1F600u);
    EXPECT_EQ(next_utf8(text), 0u);
    EXPECT_EQ(next_utf8(text), 0u);  // stays at the end

    // The NUL ends a sequence cut short without being taken into it, and an
    // overlong NUL is refused rather than read as the end of the text.
    const char* cut = "\xF0\x9F";
    EXPECT_EQ(next_utf8(cut), REPLACEMENT);
    EXPECT_EQ(next_utf8(cut), 0u);
    const char* overlong = "\xC0\x80x";
    EXPECT_EQ(next_utf8(overlong), REPLACEMENT);
    EXPECT_EQ(next_utf8(overlong), REPLACEMENT);
    EXPECT_EQ(next_utf8(overlong), 'x');
    EXPECT_EQ(next_utf8(overlong), 0u);
}

}  // namespace
