// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/FileTarget.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

// SameFile counts two paths as one file whenever they lead to the same place, whether through
// "..", a symbolic link or a hard link. Two paths to a file that does not exist yet also match, if
// one is a dangling link that names the other.
TEST(FileTarget, OneFileIsKnownHoweverItIsNamed) {
    TempDir dir;
    const fs::path& d = dir.Path();
    std::ofstream(d / "list.xml") << "x";
    std::ofstream(d / "other.xml") << "x";
    fs::create_directories(d / "sub");
    std::error_code ec;
    fs::create_symlink("list.xml", d / "link.xml", ec);
    // The hard link and the dangling link below are made only once a symbolic link is known to
    // work here.
    if (ec) GTEST_SKIP() << "no symbolic links here";
    fs::create_hard_link(d / "list.xml", d / "hard.xml");
    // sub/new.xml is never created, so this link dangles and the fifth case compares two names for
    // a file still to come.
    fs::create_symlink(fs::path("sub") / "new.xml", d / "dangling.xml");
    struct Case {
        fs::path a;
        fs::path b;
        bool same;
    };
    const Case cases[] = {
        {d / "list.xml", d / "sub" / ".." / "list.xml", true},
        {d / "list.xml", d / "link.xml", true},
        {d / "hard.xml", d / "link.xml", true},
        {d / "list.xml", d / "other.xml", false},
        {d / "sub" / "new.xml", d / "dangling.xml", true},  // neither made yet
        {d / "sub" / "new.xml", d / "sub" / "newer.xml", false},
        {d / "sub" / "new.xml", d / "list.xml", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

// FileBehindLinks follows first, then second, to sub/target.xml; a relative link target is read
// from the link's own directory. A path that is no link comes back unchanged, even when nothing is
// there.
TEST(FileTarget, LinksLeadToTheFileTheyNameAndALoopIsTold) {
    TempDir dir;
    const fs::path& d = dir.Path();
    std::error_code ec;
    fs::create_symlink("second", d / "first", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here";
    fs::create_directories(d / "sub");
    fs::create_symlink(fs::path("sub") / "target.xml", d / "second");
    ASSERT_TRUE(FileBehindLinks(d / "first"));
    EXPECT_EQ(*FileBehindLinks(d / "first"), d / "sub" / "target.xml");
    EXPECT_EQ(*FileBehindLinks(d / "plain.xml"), d / "plain.xml");
    // These two links name each other, so following them never reaches a file; the failure carries
    // the system's text for too many link levels.
    fs::create_symlink("loop-b", d / "loop-a");
    fs::create_symlink("loop-a", d / "loop-b");
    const auto loop = FileBehindLinks(d / "loop-a");
    ASSERT_FALSE(loop);
    EXPECT_EQ(loop.Error(), std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
}

}  // namespace
}  // namespace veltra::test
