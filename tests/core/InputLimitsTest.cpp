// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/InputLimits.h"

namespace veltra {
namespace {

// Joins `times` copies of `part`; zero or fewer gives an empty string.
std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// Against a limit of three, only elements still open add depth. Self-closing and closed tags add
// none, and neither do comments, CDATA, processing instructions, a DOCTYPE or tag-like text inside
// quoted attribute values. The case with v='/>' still opens a, b, c and d, so it is too deep.
TEST(InputLimits, CountsOnlyElementsThatStayOpen) {
    struct Case {
        std::string text;
        bool tooDeep;
    };
    const Case cases[] = {
        {Repeat("<a>", 3) + Repeat("</a>", 3), false},
        {Repeat("<a>", 4), true},
        {Repeat("<a/>", 100), false},
        {Repeat("<a x='1'/>", 100), false},
        {"<a>" + Repeat("<b></b>", 100) + "</a>", false},
        {"<a><!-- <b><c><d><e> --></a>", false},
        {"<a><![CDATA[<b><c><d><e>]]></a>", false},
        {"<?pi <b><c><d><e> ?><a/>", false},
        {"<!DOCTYPE a [<!ENTITY e '<b><c><d><e>'>]><a/>", false},
        {"<a v='<b>' w=\"/>\"><b><c></c></b></a>", false},
        {"<a v='/>'><b><c><d></d></c></b></a>", true},
        {Repeat("<a>", 200000), true},
    };
    for (const Case& c : cases) EXPECT_EQ(NestedDeeperThan(c.text, 3), c.tooDeep) << c.text.substr(0, 60);
}

// Without a limit the default kMaxNestingDepth applies: exactly that many levels pass and one more
// fails.
TEST(InputLimits, TheDefaultLimitAllowsSixtyFourLevels) {
    EXPECT_FALSE(NestedDeeperThan(Repeat("<a>", kMaxNestingDepth) + Repeat("</a>", kMaxNestingDepth)));
    EXPECT_TRUE(NestedDeeperThan(Repeat("<a>", kMaxNestingDepth + 1)));
}

}  // namespace
}  // namespace veltra
