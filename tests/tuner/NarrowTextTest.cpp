// SPDX-License-Identifier: MIT
#include "tuner/NarrowText.h"

#include <gtest/gtest.h>

#include <string>

namespace veltra {
namespace {

// Names handed back to the platform: what is not UTF-8 becomes U+FFFD byte by byte, the forms
// a lenient decoder would let through (overlong, encoded surrogates) included, and the text
// around them survives.
TEST(NarrowText, WideTextReplacesEachByteOfWhatIsNoUtf8) {
    struct Case {
        const char* narrow;
        std::wstring wide;
    };
    const Case cases[] = {
        {"Veltra 3200 \xC2\xB0", L"Veltra 3200 \u00B0"},
        {"a\xF0\x9F\x9B\xB0z", L"a\U0001F6F0z"},
        {"a\xC0\xAFz", L"a\uFFFD\uFFFDz"},            // overlong '/'
        {"a\xE0\x80\xAFz", L"a\uFFFD\uFFFD\uFFFDz"},  // overlong '/', three bytes
        {"a\xED\xA0\x80z", L"a\uFFFD\uFFFD\uFFFDz"},  // high surrogate
        {"a\xED\xBF\xBFz", L"a\uFFFD\uFFFD\uFFFDz"},  // low surrogate
        {"a\xF4\x90\x80\x80z", L"a\uFFFD\uFFFD\uFFFD\uFFFDz"},  // past U+10FFFF
        {"a\xE2\x82", L"a\uFFFD\uFFFD"},              // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(WideText(c.narrow), c.wide) << c.narrow;
}

TEST(NarrowText, NarrowTextEncodesWhatWideTextReadsAndCutsAtACharacter) {
    const std::wstring wide = L"Tuner \u00B0\u20AC\U0001F6F0";
    const std::string narrow = NarrowText(wide);
    EXPECT_EQ(narrow, "Tuner \xC2\xB0\xE2\x82\xAC\xF0\x9F\x9B\xB0");
    EXPECT_EQ(WideText(narrow), wide);
    EXPECT_EQ(NarrowText(wide, 9), "Tuner \xC2\xB0");  // the euro sign would not fit whole
    EXPECT_EQ(NarrowText(wide, 100, 7), "Tuner \xC2\xB0");
}

}  // namespace
}  // namespace veltra
