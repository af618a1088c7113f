// SPDX-License-Identifier: MIT
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace veltra {
namespace {

// What another strict reader refuses is no character here either: the forms a lenient decoder
// lets through are the cases that matter.
TEST(Utf8, ReadsEachWellFormedSequenceAndRefusesTheRestWithoutMoving) {
    struct Case {
        const char* bytes;
        char32_t decoded;  // 0: refused
    };
    const Case cases[] = {
        {"A", U'A'},
        {"\xC2\xB0", U'\u00B0'},
        {"\xE2\x82\xAC", U'\u20AC'},
        {"\xEF\xBF\xBD", U'\uFFFD'},
        {"\xF0\x9F\x9B\xB0", U'\U0001F6F0'},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
        {"\xC0\xAF", 0},              // overlong '/'
        {"\xC1\xBF", 0},              // overlong U+007F
        {"\xE0\x80\xAF", 0},          // overlong '/', three bytes
        {"\xE0\x9F\xBF", 0},          // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", 0},      // overlong U+FFFF
        {"\xED\xA0\x80", 0},          // high surrogate U+D800
        {"\xED\xBF\xBF", 0},          // low surrogate U+DFFF
        {"\xED\xA0\xBD\xED\xB2\xA9", 0},  // a surrogate pair, as CESU-8 writes it
        {"\xF4\x90\x80\x80", 0},      // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", 0},  // five bytes
        {"\x80", 0},                  // a continuation byte alone
        {"\xE2\x82", 0},              // cut short
        {"\xE2\x41\xAC", 0},          // a character where a continuation should be
    };
    for (const Case& c : cases) {
        const std::string bytes = c.bytes;
        std::size_t pos = 0;
        const auto decoded = NextUtf8(bytes, pos);
        if (c.decoded != 0) {
            EXPECT_EQ(decoded, c.decoded) << bytes;
            EXPECT_EQ(pos, bytes.size()) << bytes;
        } else {
            EXPECT_FALSE(decoded.has_value()) << bytes;
            EXPECT_EQ(pos, 0u) << bytes;
        }
        EXPECT_EQ(IsUtf8(bytes), c.decoded != 0) << bytes;
        if (c.decoded == 0) continue;
        std::string encoded;
        AppendUtf8(encoded, c.decoded);
        EXPECT_EQ(encoded, bytes);
    }
}

TEST(Utf8, OneBadSequenceAnywhereMakesTheWholeTextNoUtf8) {
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_TRUE(IsUtf8("Astra 19.2\xC2\xB0" "E"));
    EXPECT_FALSE(IsUtf8("Astra 19.2\xB0" "E"));  // Windows-1252's degree sign
    EXPECT_FALSE(IsUtf8("ok\xED\xA0\x80"));
}

}  // namespace
}  // namespace veltra
