// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/ExportRig.h"
#include "export/XmlParse.h"

namespace veltra::test {

// The document `MarkFirstAndLastS` saves, as the test expects it.
inline constexpr const char* kFirstAndLastMarked =
    "<root><s n=\"1\" at=\"first\"/><!--c--><t/><s n=\"2\" at=\"last\"/>tail</root>";

// Both XML layers' Find and FindLast take the first and the last element of a name among a
// parent's children, and nothing before a document is loaded: checked on `xml`, which then
// marks the first and the last `s` and saves. The saved bytes; the caller holds them to
// kFirstAndLastMarked in its layer's terms.
inline std::string MarkFirstAndLastS(XMLParse& xml, const std::filesystem::path& dir) {
    WriteFile(dir / "in.xml", "<root><s n=\"1\"/><!--c--><t/><s n=\"2\"/>tail</root>");
    EXPECT_FALSE(xml.FindLast({}, "root"));  // nothing loaded yet
    EXPECT_TRUE(xml.Load(dir / "in.xml"));
    const XMLNode root = xml.Find({}, "root");
    EXPECT_TRUE(xml.FindLast({}, "root"));
    EXPECT_FALSE(xml.FindLast(root, "u"));
    EXPECT_FALSE(xml.FindLast(xml.Find(root, "t"), "s"));
    EXPECT_TRUE(xml.SetAttribute(xml.Find(root, "s"), "at", "first"));
    EXPECT_TRUE(xml.SetAttribute(xml.FindLast(root, "s"), "at", "last"));
    EXPECT_TRUE(xml.Save(dir / "out.xml"));
    return ReadFile(dir / "out.xml");
}

}  // namespace veltra::test
