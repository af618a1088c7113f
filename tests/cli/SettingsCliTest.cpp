// SPDX-License-Identifier: MIT
// The settings file of a command-line run: used only when --config names it, read as it is,
// and changed only where the run changed something.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/CliRun.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A hand-written file with a name and a position, and no range: both are exported, and the
// file is left as it was written, with only what the options changed added.
TEST(SettingsCommandLine, AHandWrittenFileWithoutARangeIsReadAndKept) {
    TempDir dir;
    const fs::path config = dir.Path() / "mine.ini";
    const std::string text = "[Config]\nSatName=My Sat\nPosition=192\n";
    WriteFile(config, text);
    const fs::path out = dir.Path() / "list.ini";
    Outcome r = RunCli(dir, "-q --sim-exact --config " + config.string() + " --output " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(ReadFile(out).find("[SATTYPE]\r\n1=192\r\n2=My Sat\r\n"), std::string::npos) << ReadFile(out);
    EXPECT_EQ(ReadFile(config), text);

    r = RunCli(dir, "-q --sim-exact --config " + config.string() + " --pol H");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(config), "[Config]\r\nSatName=My Sat\r\nPosition=192\r\nPol=1\r\n");
}

// Settings are a few hundred bytes: a file over 1 MB is refused before the scan, unread and
// unchanged.
TEST(SettingsCommandLine, AFileOverOneMegabyteIsRefusedAndLeftAsItWas) {
    TempDir dir;
    const fs::path config = dir.Path() / "big.ini";
    const std::string text = "[Config]\r\nSatName=My Sat\r\n; " + std::string(1024 * 1024, 'x') + "\r\n";
    WriteFile(config, text);
    const Outcome r = RunCli(dir, "-q --sim-exact --config " + config.string());
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(config.string() + " is larger than 1 MB: it was neither read nor changed.\n"),
              std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("channel number"), std::string::npos) << "no scan ran\n" << r.err;
    EXPECT_EQ(ReadFile(config), text);
}

// Without --config a run neither takes the window's last settings nor changes them, and its
// help and manual page say so.
TEST(SettingsCommandLine, WithoutConfigNoSettingsFileIsUsedAsTheHelpSays) {
    TempDir dir;
    const fs::path windows = dir.Path() / "config" / "veltra-blindscan" / "config.ini";
    const std::string text = "[Config]\r\nFreqlower=11000\r\nSatName=The Window's\r\nPosition=192\r\n";
    WriteFile(windows, text);
    const fs::path out = dir.Path() / "list.ini";
    const Outcome r = RunCli(dir, "-q --sim-exact --output " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(out).find("The Window's"), std::string::npos) << ReadFile(out);
    EXPECT_EQ(ReadFile(windows), text);

    const Outcome help = RunCli(dir, "--help");
    EXPECT_NE(help.out.find("Without --config the window's settings are\nnot used"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("the user's own"), std::string::npos) << help.out;
    const std::string manual = ReadFile(VELTRA_SCAN_H2M);
    EXPECT_NE(manual.find("never takes the window's last settings from it"), std::string::npos);
    EXPECT_NE(manual.find("Without \\fB\\-\\-config\\fR an option left out takes its default."), std::string::npos);
}

}  // namespace
}  // namespace veltra::test
