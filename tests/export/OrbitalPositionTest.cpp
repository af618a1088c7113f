// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "export/OrbitalPosition.h"

namespace veltra::test {
namespace {

// The expected values are tenths of a degree, with east positive and west negative. A comma reads
// as a decimal point. A case fails on any of these: a second decimal digit, no digit before or
// after the point, beyond 180.0 either way, a minus sign with a letter, a letter other than E or
// W, a doubled letter, or a blank inside the number.
TEST(OrbitalPosition, ReadsThePositionsPeopleType) {
    struct Case {
        const char* text;
        std::optional<int> tenths;
    };
    const Case cases[] = {
        {"192", 192},          {"1050", 1050},      {"-1050", -1050},    {"+130", 130},
        {"0", 0},              {"19.2E", 192},      {"19.2 E", 192},     {" 19.2e ", 192},
        {"105W", -1050},       {"105.0W", -1050},   {"105.0 w", -1050},  {"13,0E", 130},
        {"0.8W", -8},          {"180.0W", -1800},   {"1800", 1800},      {"-19.2", -192},
        {"", std::nullopt},    {"E", std::nullopt}, {"abc", std::nullopt},
        {"19.25E", std::nullopt},  {"19.E", std::nullopt},   {".5E", std::nullopt},
        {"180.1E", std::nullopt},  {"1801", std::nullopt},   {"-105W", std::nullopt},
        {"19.2N", std::nullopt},   {"19.2EE", std::nullopt}, {"1 9.2E", std::nullopt},
        {"99999999999", std::nullopt}, {"(105W)", std::nullopt},
    };
    // The quoted input is streamed after a failure so the message names the case that broke.
    for (const Case& c : cases) EXPECT_EQ(ParseOrbitalPosition(c.text), c.tenths) << '"' << c.text << '"';
}

TEST(OrbitalPosition, IniPositionIsFourDigitsWithWestFromTheFullCircle) {
    EXPECT_EQ(IniPositionText(130), "0130");
    // A west position is written as the full circle minus its tenths: 3600 - 1050 = 2550. Likewise
    // -8 gives 3592, and every result is zero-padded to four digits.
    EXPECT_EQ(IniPositionText(-1050), "2550");
    EXPECT_EQ(IniPositionText(-8), "3592");
    EXPECT_EQ(IniPositionText(0), "0000");
    EXPECT_EQ(IniPositionText(1800), "1800");
}

}  // namespace
}  // namespace veltra::test
