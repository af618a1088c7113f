// SPDX-License-Identifier: MIT
// The Windows XMLParse over the system DOM. Its writer's bytes are its own (and differ again
// under wine), so saved documents are held to the tree that the expected bytes describe.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <objbase.h>
// clang-format on

#include <algorithm>
#include <thread>

#include "export/DomTree.h"
#include "export/ExportRig.h"
#include "export/FindLastCase.h"
#include "export/MsXmlParse.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

// rfind starting at position 0 can only match at the very start, so this is a prefix test for a
// leading declaration.
bool StartsWithDeclaration(const std::string& bytes) { return bytes.rfind("<?xml", 0) == 0; }

// Each case first loads a good document and then a bad file. The failed Load must also drop the
// earlier document, so Find, CreateElement and Save all fail afterwards.
TEST(MsXmlParse, LoadFailsForMissingUnreadableOrMalformedFiles) {
    const struct {
        const char* what;
        const char* bytes;  // none: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"unclosed element", "<satellites><sat></satellites>"},
        {"undefined entity", "<satellites>&nbsp;</satellites>"},
        {"repeated attribute", "<satellites a=\"1\" a=\"2\"/>"},
        {"bytes that are no UTF-8", "<satellites name=\"\xFF\"/>"},
        {"XML of another version", "<?xml version=\"2.0\"?><satellites/>"},
        {"no root", "<!-- nothing -->"},
        {"two roots", "<satellites/><satellites/>"},
    };
    TempDir dir;
    WriteFile(dir.Path() / "good.xml", kKeptTemplate);
    fs::create_directories(dir.Path() / "folder.xml");
    for (const auto& c : cases) {
        const fs::path file = c.bytes ? dir.Path() / "bad.xml" : dir.Path() / "missing.xml";
        if (c.bytes) WriteFile(file, c.bytes);
        // A fresh instance per case, so every case starts from the same loaded good document.
        auto xml = MakeMsXmlParse();
        ASSERT_TRUE(xml->Load(dir.Path() / "good.xml"));
        EXPECT_FALSE(xml->Load(file)) << c.what;  // and the earlier document is gone
        EXPECT_FALSE(xml->Find({}, "satellites")) << c.what;
        EXPECT_FALSE(xml->CreateElement({}, "satellites")) << c.what;
        EXPECT_FALSE(xml->Save(dir.Path() / "out.xml")) << c.what;
    }
    // A folder whose name looks like an XML file cannot be loaded.
    EXPECT_FALSE(MakeMsXmlParse()->Load(dir.Path() / "folder.xml"));
    // No failed Save in the loop created the output file.
    EXPECT_FALSE(fs::exists(dir.Path() / "out.xml"));
}

TEST(MsXmlParse, UnchangedDocumentKeepsItsTreeAndWhetherItHadADeclaration) {
    // The first template is the shared kept one; the second has no declaration, and its save must
    // not gain one.
    const char* templates[] = {kKeptTemplate, "<satellites>\n\t<sat name=\"A\"/>\n</satellites>\n"};
    for (const char* templ : templates) {
        TempDir dir;
        WriteFile(dir.Path() / "in.xml", templ);
        auto xml = MakeMsXmlParse();
        ASSERT_TRUE(xml->Load(dir.Path() / "in.xml"));
        ASSERT_TRUE(xml->Save(dir.Path() / "out.xml"));
        const std::string out = ReadFile(dir.Path() / "out.xml");
        EXPECT_EQ(DomTree(out), DomTree(templ));
        EXPECT_EQ(StartsWithDeclaration(out), StartsWithDeclaration(templ)) << out;
    }
}

TEST(MsXmlParse, FindAndFindLastTakeTheFirstAndTheLastElementOfTheName) {
    TempDir dir;
    auto xml = MakeMsXmlParse();
    // The checks of Find and FindLast run inside MarkFirstAndLastS; here only the saved tree is
    // compared.
    EXPECT_EQ(DomTree(MarkFirstAndLastS(*xml, dir.Path())), DomTree(kFirstAndLastMarked));
}

TEST(MsXmlParse, ElementsAttributesAndTextGoWhereTheyAreAsked) {
    TempDir dir;
    WriteFile(dir.Path() / "in.xml", "<root><a x=\"1\" y=\"2\" z=\"3\"/></root>");
    auto xml = MakeMsXmlParse();
    ASSERT_TRUE(xml->Load(dir.Path() / "in.xml"));
    const XMLNode root = xml->Find({}, "root");
    const XMLNode a = xml->Find(root, "a");
    ASSERT_TRUE(a);
    EXPECT_FALSE(xml->Find(root, "b"));
    EXPECT_FALSE(xml->Find(a, "a"));
    EXPECT_FALSE(xml->CreateElement({}, "second-root"));  // a document has one root
    // A null element takes no attribute.
    EXPECT_FALSE(xml->SetAttribute({}, "y", "none"));
    EXPECT_TRUE(xml->SetAttribute(a, "y", "two"));     // in place
    EXPECT_TRUE(xml->SetAttribute(a, "w", "<\"&'>"));  // appended, escaped
    const XMLNode b = xml->CreateElement(root, "b");
    // The carriage return, line feed and tab are kept as they are; the "&" comes out escaped as
    // &amp;, as the expected tree shows.
    xml->AppendText(b, "\r\n\ttext & more");
    EXPECT_TRUE(xml->Find(root, "b"));
    ASSERT_TRUE(xml->Save(dir.Path() / "out.xml"));
    EXPECT_EQ(DomTree(ReadFile(dir.Path() / "out.xml")),
              DomTree("<root><a x=\"1\" y=\"two\" z=\"3\" w=\"&lt;&quot;&amp;'>\"/>"
                      "<b>\r\n\ttext &amp; more</b></root>"));
}

// Each input declares a single-byte encoding, while Save writes UTF-8. The declaration's encoding
// becomes "UTF-8", any standalone declaration is kept, and the attribute's character is
// re-encoded.
TEST(MsXmlParse, DeclarationOfAnotherEncodingIsRewrittenToTheOneWritten) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<satellites name=\"Caf\xE9\"/>\n",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites name=\"Caf\xC3\xA9\"/>\n"},
        {"<?xml version='1.0' encoding='windows-1252' standalone='yes'?><satellites n='\x80'/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><satellites n=\"\xE2\x82\xAC\"/>"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteFile(dir.Path() / "in.xml", c.in);
        auto xml = MakeMsXmlParse();
        ASSERT_TRUE(xml->Load(dir.Path() / "in.xml"));
        ASSERT_TRUE(xml->Save(dir.Path() / "out.xml"));
        EXPECT_EQ(DomTree(ReadFile(dir.Path() / "out.xml")), DomTree(c.out)) << c.in;
    }
}

// Every name and text crosses between the program's UTF-8 and the DOM's UTF-16, both ways.
TEST(MsXmlParse, NamesAndTextsTravelAsUtf8) {
    TempDir dir;
    WriteFile(dir.Path() / "in.xml", "<satellites><caf\xC3\xA9/></satellites>");
    auto xml = MakeMsXmlParse();
    ASSERT_TRUE(xml->Load(dir.Path() / "in.xml"));
    // The UTF-8 name is converted before the DOM compares it, so Find matches an element the file
    // spelled in UTF-8.
    const XMLNode cafe = xml->Find(xml->Find({}, "satellites"), "caf\xC3\xA9");
    ASSERT_TRUE(cafe);
    const XMLNode element = xml->CreateElement(cafe, "\xC3\xB1");
    EXPECT_TRUE(xml->SetAttribute(element, "n\xC3\xB6m", "\xC3\x9Cn\xC3\xAF \xF0\x9D\x84\x9E \xE2\x82\xAC"));
    EXPECT_TRUE(xml->SetAttribute(element, "broken", "a\xFF"));  // kept, as U+FFFD
    xml->AppendText(element, "\xE6\x97\xA5\xE6\x9C\xAC");
    ASSERT_TRUE(xml->Save(dir.Path() / "out.xml"));
    EXPECT_EQ(DomTree(ReadFile(dir.Path() / "out.xml")),
              DomTree("<satellites><caf\xC3\xA9><\xC3\xB1 n\xC3\xB6m=\"\xC3\x9Cn\xC3\xAF \xF0\x9D\x84\x9E "
                      "\xE2\x82\xAC\" broken=\"a\xEF\xBF\xBD\">\xE6\x97\xA5\xE6\x9C\xAC</\xC3\xB1>"
                      "</caf\xC3\xA9></satellites>"));
}

// Save with nothing loaded fails and leaves the 4096 bytes already at the target untouched.
TEST(MsXmlParse, SaveReplacesTheWholeFileOrLeavesWhatWasThere) {
    TempDir dir;
    WriteFile(dir.Path() / "in.xml", "<satellites/>");
    WriteFile(dir.Path() / "out.xml", std::string(4096, 'x'));
    fs::create_directories(dir.Path() / "folder.xml");
    EXPECT_FALSE(MakeMsXmlParse()->Save(dir.Path() / "out.xml"));  // nothing loaded
    EXPECT_EQ(ReadFile(dir.Path() / "out.xml"), std::string(4096, 'x'));
    auto xml = MakeMsXmlParse();
    ASSERT_TRUE(xml->Load(dir.Path() / "in.xml"));
    ASSERT_TRUE(xml->Save(dir.Path() / "out.xml"));
    EXPECT_EQ(DomTree(ReadFile(dir.Path() / "out.xml")), DomTree("<satellites/>"));
    // Saving onto a folder, or below a missing folder, fails; the folder stays empty and no
    // temporary file is left.
    EXPECT_FALSE(xml->Save(dir.Path() / "folder.xml"));
    EXPECT_FALSE(xml->Save(dir.Path() / "missing" / "out.xml"));
    EXPECT_TRUE(fs::is_empty(dir.Path() / "folder.xml"));
    std::vector<std::string> left;  // no temporary file stays behind
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder.xml", "in.xml", "out.xml"}));
}

// The scan worker saves the pass file on its own thread; the interface thread is already in
// the multithreaded apartment; a caller may be in a single-threaded one. In each case the
// instance works and leaves the thread's COM use exactly as it found it.
TEST(MsXmlParse, EachInstanceLeavesTheThreadsComUseAsItFoundIt) {
    // All bits set, which is neither COINIT value used below, marks the case where the thread
    // never joins COM.
    constexpr DWORD kNone = ~DWORD{0};
    const struct {
        const char* what;
        DWORD joinedBefore;
    } cases[] = {
        {"thread without COM", kNone},
        {"multithreaded apartment", COINIT_MULTITHREADED},
        {"single-threaded apartment", COINIT_APARTMENTTHREADED},
    };
    TempDir dir;
    WriteFile(dir.Path() / "in.xml", "<satellites/>");
    for (const auto& c : cases) {
        bool worked = false;
        // Joining again with the same model returns S_FALSE while the thread's own join is still
        // counted. S_FALSE here shows the instance did not undo that join.
        HRESULT stillJoined = S_FALSE;  // the thread's own join is still there
        HRESULT leftAfterwards = E_FAIL;  // nothing of ours is left joined
        std::thread([&] {
            if (c.joinedBefore != kNone) CoInitializeEx(nullptr, c.joinedBefore);
            {
                // The instance is destroyed at the end of this block, before the probes below run,
                // so its COM cleanup is already done.
                auto xml = MakeMsXmlParse();
                worked = xml->Load(dir.Path() / "in.xml") &&
                         xml->CreateElement(xml->Find({}, "satellites"), "sat") &&
                         xml->Save(dir.Path() / "out.xml");
            }
            if (c.joinedBefore != kNone) {
                stillJoined = CoInitializeEx(nullptr, c.joinedBefore);
                // Two calls: one balances the probe's join just made, the other the thread's own
                // join from the start.
                CoUninitialize();
                CoUninitialize();
            }
            // S_OK means this is a first join, so nothing of COM is left on the thread. A leftover
            // multithreaded join would give S_FALSE instead.
            leftAfterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            // Only a successful probe join is undone.
            if (SUCCEEDED(leftAfterwards)) CoUninitialize();
        }).join();
        EXPECT_TRUE(worked) << c.what;
        EXPECT_EQ(stillJoined, S_FALSE) << c.what;
        EXPECT_EQ(leftAfterwards, S_OK) << c.what;
    }
}

}  // namespace
}  // namespace veltra::test
