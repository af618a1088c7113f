// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "export/ExportRig.h"
#include "export/FindLastCase.h"
#include "export/PugiXmlParse.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

// Each file gets a fresh parser, so nothing is left over from an earlier document; after a failed
// Load, Find, CreateElement and Save must all fail as well, and no output file may appear.
TEST(XmlParse, LoadFailsForMissingEmptyOrMalformedFiles) {
    TempDir dir;
    WriteFile(dir.Path() / "empty.xml", "");
    WriteFile(dir.Path() / "broken.xml", "<satellites><sat></satellites>");
    for (const char* name : {"missing.xml", "empty.xml", "broken.xml"}) {
        auto xml = MakePugiXmlParse();
        EXPECT_FALSE(xml->Load(dir.Path() / name)) << name;
        EXPECT_FALSE(xml->Find({}, "satellites")) << name;
        EXPECT_FALSE(xml->CreateElement({}, "satellites")) << name;
        EXPECT_FALSE(xml->Save(dir.Path() / "out.xml")) << name;
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "out.xml"));
}

// Loading and saving with no change in between must give back kKeptTemplate exactly, not a
// reformatted copy.
TEST(XmlParse, UnchangedDocumentSavesByteForByte) {
    TempDir dir;
    WriteFile(dir.Path() / "in.xml", kKeptTemplate);
    auto xml = MakePugiXmlParse();
    ASSERT_TRUE(xml->Load(dir.Path() / "in.xml"));
    ASSERT_TRUE(xml->Save(dir.Path() / "out.xml"));
    EXPECT_EQ(ReadFile(dir.Path() / "out.xml"), kKeptTemplate);
}

TEST(XmlParse, FindAndFindLastTakeTheFirstAndTheLastElementOfTheName) {
    TempDir dir;
    auto xml = MakePugiXmlParse();
    // The expected text gains a CRLF that kFirstAndLastMarked lacks, because the save ends the
    // document with one.
    EXPECT_EQ(MarkFirstAndLastS(*xml, dir.Path()), std::string(kFirstAndLastMarked) + "\r\n");
}

TEST(XmlParse, ElementsAttributesAndTextGoWhereTheyAreAsked) {
    TempDir dir;
    WriteFile(dir.Path() / "in.xml", "<root><a x=\"1\" y=\"2\" z=\"3\"/></root>");
    auto xml = MakePugiXmlParse();
    ASSERT_TRUE(xml->Load(dir.Path() / "in.xml"));
    // Passing an empty node to Find searches from the document itself, which is how the root
    // element is reached.
    const XMLNode root = xml->Find({}, "root");
    const XMLNode a = xml->Find(root, "a");
    ASSERT_TRUE(a);
    EXPECT_FALSE(xml->Find(root, "b"));
    EXPECT_FALSE(xml->CreateElement({}, "second-root"));  // a document has one root
    EXPECT_TRUE(xml->SetAttribute(a, "y", "two"));        // in place
    EXPECT_TRUE(xml->SetAttribute(a, "w", "<\"&'>"));     // appended, escaped
    const XMLNode b = xml->CreateElement(root, "b");
    // The CR, LF and tab are kept as given; only the ampersand is escaped, as the expected output
    // below shows.
    xml->AppendText(b, "\r\n\ttext & more");
    ASSERT_TRUE(xml->Save(dir.Path() / "out.xml"));
    // Inside an attribute value the double quote, < and & are escaped, while the apostrophe and >
    // stay as they are.
    EXPECT_EQ(ReadFile(dir.Path() / "out.xml"),
              "<root><a x=\"1\" y=\"two\" z=\"3\" w=\"&lt;&quot;&amp;'>\"/>"
              "<b>\r\n\ttext &amp; more</b></root>\r\n");
}

TEST(XmlParse, DeclarationOfAnotherEncodingIsRewrittenToTheOneWritten) {
    TempDir dir;
    WriteFile(dir.Path() / "in.xml",
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<satellites name=\"Caf\xE9\"/>\n");
    auto xml = MakePugiXmlParse();
    ASSERT_TRUE(xml->Load(dir.Path() / "in.xml"));
    ASSERT_TRUE(xml->Save(dir.Path() / "out.xml"));
    // The Latin-1 byte E9 comes back as the UTF-8 pair C3 A9, and the declaration is rewritten to
    // name UTF-8 to match.
    EXPECT_EQ(ReadFile(dir.Path() / "out.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites name=\"Caf\xC3\xA9\"/>\n");
}

}  // namespace
}  // namespace veltra::test
