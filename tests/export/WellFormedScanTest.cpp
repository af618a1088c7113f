// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "export/ExportRig.h"
#include "export/PugiXmlParse.h"
#include "export/WellFormedScan.h"

namespace veltra::test {
namespace {

struct Case {
    const char* text;
    bool vouched;  // the quick scan alone accepts it
    bool loads;    // well-formed: the template loads, by the scan or by the strict parser
};

// The quick scan vouches only for plain documents; everything else must still get the strict
// parser's verdict, so that a malformed template is never taken and a valid unusual one is.
const Case kCases[] = {
    {"<satellites/>", true, true},
    {"\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' ?>\n<!-- c -->\n<?pi x?>\n"
     "<satellites a=\"&lt;&#x41;&#66;'\" b='\"&amp;'>t &gt; ]] <![CDATA[<&]]>\xC3\xA9\xF0\x9F\x98\x80"
     "<sat/><!----></satellites>\n<!-- after -->\n", true, true},
    // Well-formed, but outside the plain form: the strict parser accepts them.
    {"<?xml version=\"1.0\" standalone=\"yes\"?><satellites/>", false, true},
    {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><satellites n=\"\xE9\"/>", false, true},
    {"<!DOCTYPE satellites [<!ENTITY e \"x\">]><satellites>&e;</satellites>", false, true},
    {"<satellites n\xC3\xA9=\"1\"/>", false, true},
    // Malformed.
    {"<satellites a=\"1\" a=\"2\"/>", false, false},
    {"<satellites a=\"<\"/>", false, false},
    {"<satellites a=\"1\"b=\"2\"/>", false, false},
    {"<satellites>&nbsp;</satellites>", false, false},
    {"<satellites>&#0;</satellites>", false, false},
    {"<satellites>&#xD800;</satellites>", false, false},
    {"<satellites>a ]]> b</satellites>", false, false},
    {"<satellites><!-- a -- b --></satellites>", false, false},
    {"<satellites><!-- a ---></satellites>", false, false},
    {"<satellites>\xC3</satellites>", false, false},
    {"<satellites>\xC0\xAF</satellites>", false, false},
    {"<satellites>\xED\xA0\x80</satellites>", false, false},
    {"<satellites>\x01</satellites>", false, false},
    {"<satellites><sat></satellites>", false, false},
    {"<satellites></sat>", false, false},
    {"<satellites/><satellites/>", false, false},
    {"<satellites/>text", false, false},
    {"<satellites/><!-- never closed", false, false},
    {"<?pi never closed<satellites/>", false, false},
    {"text<satellites/>", false, false},
    {"<?xml version=\"2.0\"?><satellites/>", false, false},
    {"<!-- c --><?xml version=\"1.0\"?><satellites/>", false, false},
    {"<satellites><?xml version=\"1.0\"?></satellites>", false, false},
    {"<satellites><![CDATA[x</satellites>", false, false},
    {"<1satellites/>", false, false},
    {"", false, false},
};

TEST(WellFormedScan, VouchesOnlyForPlainDocumentsAndTheLoadKeepsTheStrictVerdict) {
    TempDir dir;
    for (const Case& c : kCases) {
        const std::string text = c.text;
        EXPECT_EQ(ScanWellFormed(text) == ScanVerdict::WellFormed, c.vouched) << text;
        WriteFile(dir.Path() / "in.xml", text);
        EXPECT_EQ(MakePugiXmlParse()->Load(dir.Path() / "in.xml"), c.loads) << text;
    }
}

TEST(WellFormedScan, NoPrefixOfAPlainDocumentIsVouchedFor) {
    const std::string text = kCases[1].text;
    const std::size_t rootEnd = text.find("</satellites>") + std::string_view("</satellites>").size();
    for (std::size_t size = 0; size < rootEnd; ++size) {
        const std::string prefix = text.substr(0, size);
        EXPECT_EQ(ScanWellFormed(prefix), ScanVerdict::Unsure) << prefix;
    }
}

}  // namespace
}  // namespace veltra::test
