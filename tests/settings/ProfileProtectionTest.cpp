// SPDX-License-Identifier: MIT
// What the settings writer leaves alone and where it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

constexpr const char* kStored = "[Config]\r\nFreqlower=11000\r\n";

#ifndef _WIN32  // the system's profile functions keep these rules on Windows themselves
// Read-only by its mode: refused, whoever runs the tool (root too), and left exactly as it was.
TEST(ProfileProtection, AReadOnlySettingsFileIsLeftAlone) {
    TempDir dir;
    const fs::path file = dir.Path() / "config.ini";
    std::ofstream(file, std::ios::binary) << kStored;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_NE(WriteProfileValue(file, "Config", "Freqlower", "12000", true), 0);
    EXPECT_EQ(ReadFile(file), kStored);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// A link stays a link; the file it names is the one updated, keeping its own mode.
TEST(ProfileProtection, ASymlinkedSettingsFileIsUpdatedWhereItPoints) {
    TempDir dir;
    const fs::path real = dir.Path() / "dotfiles" / "veltra.ini";
    fs::create_directories(real.parent_path());
    std::ofstream(real, std::ios::binary) << kStored;
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    std::error_code ec;
    fs::create_symlink(real, dir.Path() / "config.ini", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here";
    EXPECT_EQ(WriteProfileValue(dir.Path() / "config.ini", "Config", "Freqlower", "12000", true), 0);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "config.ini"));
    EXPECT_EQ(ReadFile(real), "[Config]\r\nFreqlower=12000\r\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}
// Two instances closing at once each write a copy of their own, and neither touches the
// other's; a copy that a killed run left behind is removed.
TEST(ProfileProtection, EachWriteHasATemporaryCopyOfItsOwn) {
    TempDir dir;
    const fs::path file = dir.Path() / "config.ini";
    std::ofstream(file, std::ios::binary) << kStored;
    const fs::path others[] = {dir.Path() / "config.ini.tmp",
                               dir.Path() / (".config.ini." + std::to_string(getppid()) + "-0.tmp")};
    for (const fs::path& other : others) std::ofstream(other, std::ios::binary) << "being written";
    const fs::path killed = dir.Path() / ".config.ini.999999999-0.tmp";
    std::ofstream(killed, std::ios::binary) << "left behind";
    EXPECT_EQ(WriteProfileValue(file, "Config", "Freqlower", "12000", true), 0);
    EXPECT_EQ(ReadFile(file), "[Config]\r\nFreqlower=12000\r\n");
    for (const fs::path& other : others) EXPECT_EQ(ReadFile(other), "being written") << other;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3);
}
#endif

TEST(ProfileProtection, OnlyProfileTextIsASettingsFile) {
    struct Case {
        std::string bytes;
        bool settings;
    };
    const Case cases[] = {
        {"", true},
        {"; comment\r\n\r\n[Config]\r\nPol=1\r\n", true},
        {"[Config]\nFreqlower=\n", true},
        {std::string("\x7f" "ELF\0\0", 6), false},
        {"<satellites/>\n", false},
        {"[Config]\nthis is prose\n", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::ofstream(dir.Path() / "c.ini", std::ios::binary) << c.bytes;
        EXPECT_EQ(IsProfileFile(dir.Path() / "c.ini"), c.settings) << c.bytes;
    }
    EXPECT_TRUE(IsProfileFile(fs::path("/no/such/dir/c.ini")));  // nothing there yet
}

}  // namespace
}  // namespace veltra::test
