// Typed text: which Unicode characters type which code page 437 byte.
#include "platform/key_text.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// A Latin-1 character types its byte from 128 up, or nothing; never the
// control code whose symbol it is (§ and ¶ are CTRL-U and CTRL-T's).
TEST(KeyText, LatinOneTypesOnlyTheHighBytes) {
    for (uint32_t code_point = 0xA0; code_point <= 0xFF; ++code_point) {
        const uint8_t typed = key_text::cp437_from_unicode(code_point);
        if (typed == 0) continue;
        EXPECT_GE(typed, 0x80) << std::hex << code_point;
        EXPECT_EQ(charset::cp437_unicode[typed], code_point) << std::hex << code_point;
    }
    EXPECT_EQ(key_text::cp437_from_unicode(0xA7), 0);
    EXPECT_EQ(key_text::cp437_from_unicode(0xB6), 0);
}

// Malformed text types nothing: an overlong 'A' is no 'A'.
TEST(KeyText, MalformedTextTypesNothing) {
    const char* text = "\xC1\x81";
    while (const uint32_t code_point = key_text::next_utf8(text))
        EXPECT_EQ(key_text::cp437_from_unicode(code_point), 0) << std::hex << code_point;
}

}  // namespace
