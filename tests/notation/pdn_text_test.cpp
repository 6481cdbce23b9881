// PDN text each way between the program's code page 437 comment and the
// UTF-8 held from a file.
#include <gtest/gtest.h>

#include <string>

#include "notation/pdn.h"
#include "notation/pdn_internal.h"

namespace {

TEST(PdnText, CommentsGoToUtf8) {
    // Below 128 the bytes are ASCII, controls included; above, the PC's characters.
    EXPECT_EQ(notation::cp437_to_utf8("caf\x82\t\x01\xB0\xFF"),
              "caf\xC3\xA9\t\x01\xE2\x96\x91\xC2\xA0");
}

TEST(PdnText, Utf8ComesBackToTheCodePageOrQuestionMarks) {
    const struct {
        const char* what;
        std::string utf8;
        std::string cp437;
    } cases[] = {
        {"accented letter", "caf\xC3\xA9", "caf\x82"},
        {"box drawing", "\xE2\x96\x91\xE2\x95\xAC", "\xB0\xCE"},
        {"ASCII controls stay", "a\tb\x01", "a\tb\x01"},
        {"a control code's symbol is not its code", "\xE2\x98\xBA\xC2\xA7", "??"},
        {"no counterpart", "\xE2\x82\xAC", "?"},
        {"each malformed byte",
         "\xE2\x82"
         "a\xC0\x80",
         "??a??"},
    };
    for (const auto& c : cases) EXPECT_EQ(notation::utf8_to_cp437(c.utf8), c.cp437) << c.what;
}

TEST(PdnText, TextNotUtf8IsTakenAsLatinOne) {
    EXPECT_EQ(notation::as_utf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(notation::as_utf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(notation::as_utf8("\xED\xA0\x80"),
              "\xC3\xAD\xC2\xA0\xC2\x80");  // a surrogate is no UTF-8
}

}  // namespace
