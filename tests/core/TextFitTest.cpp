// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TextFit.h"

namespace veltra {
namespace {

// One unit per character, as a fixed-width font draws it.
double Characters(const std::string& text) {
    return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

TEST(TextFit, CutsAfterAWholeWordWithAnEllipsis) {
    const struct {
        const char* text;
        double room;
        const char* fitted;
    } cases[] = {
        {"Blind Scan has completed!", 25, "Blind Scan has completed!"},  // fits as it is
        {"Blind Scan has completed!", 24, "Blind Scan has\u2026"},
        {"Blind Scan has completed!", 15, "Blind Scan has\u2026"},
        {"Blind Scan has completed!", 14, "Blind Scan\u2026"},
        // Blanks and separators before the cut go with it.
        {"Astra 1KR  \u00b7  19.2E  \u00b7  10700\u201312750 MHz", 20, "Astra 1KR  \u00b7  19.2E\u2026"},
        {"Astra 1KR  \u00b7  19.2E  \u00b7  10700\u201312750 MHz", 15, "Astra 1KR\u2026"},
        {"Name (105W) rest", 12, "Name (105W)\u2026"},
        {"Name (105W) rest", 11, "Name\u2026"},
        // A first word too long on its own is cut where it must be, at a character's start.
        {"Veltra-VidorUviv (105W)", 8, "Veltra\u2026"},
        {"\u00c9t\u00e9\u00e9t\u00e9 long", 5, "\u00c9t\u00e9\u00e9\u2026"},
        {"Blind Scan", 1, ""},  // not even one character and "…"
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FitWords(c.text, c.room, Characters), c.fitted) << c.text << " in " << c.room;
}

}  // namespace
}  // namespace veltra
