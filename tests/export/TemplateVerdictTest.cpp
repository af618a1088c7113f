// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "export/ExportRig.h"
#include "export/PugiXmlParse.h"

namespace veltra::test {
namespace {

struct Case {
    const char* text;
    bool loads;  // well-formed XML 1.0: the template loads
};

// pugixml alone is lenient: the strict parser's verdict decides, so that a malformed template
// is never taken (and written back into a document no reader accepts) and a valid unusual one
// is.
const Case kCases[] = {
    {"<satellites/>", true},
    {"\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' ?>\n<!-- c -->\n<?pi x?>\n"
     "<satellites a=\"&lt;&#x41;&#66;'\" b='\"&amp;'>t &gt; ]] <![CDATA[<&]]>\xC3\xA9\xF0\x9F\x98\x80"
     "<sat/><!----></satellites>\n<!-- after -->\n", true},
    {"<?xml version=\"1.0\" standalone=\"yes\"?><satellites/>", true},
    {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><satellites n=\"\xE9\"/>", true},
    {"<!DOCTYPE satellites [<!ENTITY e \"x\">]><satellites>&e;</satellites>", true},
    {"<satellites n\xC3\xA9=\"1\"/>", true},
    // Malformed.
    {"<satellites a=\"1\" a=\"2\"/>", false},
    {"<satellites a=\"<\"/>", false},
    {"<satellites a=\"1\"b=\"2\"/>", false},
    {"<satellites>&nbsp;</satellites>", false},
    {"<satellites>&#0;</satellites>", false},
    {"<satellites>&#xD800;</satellites>", false},
    {"<satellites>a ]]> b</satellites>", false},
    {"<satellites><!-- a -- b --></satellites>", false},
    {"<satellites><!-- a ---></satellites>", false},
    {"<satellites>\xC3</satellites>", false},
    {"<satellites>\xC0\xAF</satellites>", false},
    {"<satellites>\xED\xA0\x80</satellites>", false},
    {"<satellites>\x01</satellites>", false},
    {"<satellites><sat></satellites>", false},
    {"<satellites></sat>", false},
    {"<satellites/><satellites/>", false},
    {"<satellites/>text", false},
    {"<satellites/><!-- never closed", false},
    {"<?pi never closed<satellites/>", false},
    {"text<satellites/>", false},
    {"<?xml version=\"2.0\"?><satellites/>", false},
    {"<!-- c --><?xml version=\"1.0\"?><satellites/>", false},
    {"<satellites><?xml version=\"1.0\"?></satellites>", false},
    {"<satellites><![CDATA[x</satellites>", false},
    {"<1satellites/>", false},
    {"", false},
};

TEST(TemplateVerdict, OnlyWellFormedTemplatesLoadWhateverPugixmlWouldTake) {
    TempDir dir;
    for (const Case& c : kCases) {
        const std::string text = c.text;
        WriteFile(dir.Path() / "in.xml", text);
        EXPECT_EQ(MakePugiXmlParse()->Load(dir.Path() / "in.xml"), c.loads) << text;
    }
}

// Every cut of a good template short of its root's end is malformed, and refused.
TEST(TemplateVerdict, NoPrefixOfAGoodTemplateLoads) {
    TempDir dir;
    const std::string text = kCases[1].text;
    const std::size_t rootEnd = text.find("</satellites>") + std::string_view("</satellites>").size();
    for (std::size_t size = 0; size < rootEnd; ++size) {
        const std::string prefix = text.substr(0, size);
        WriteFile(dir.Path() / "in.xml", prefix);
        EXPECT_FALSE(MakePugiXmlParse()->Load(dir.Path() / "in.xml")) << prefix;
    }
}

}  // namespace
}  // namespace veltra::test
