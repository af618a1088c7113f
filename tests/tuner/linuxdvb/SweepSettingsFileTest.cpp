// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/SweepSettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace veltra::linuxdvb {
namespace {

// The temporary stream is flushed and closed at the end of its statement, before the read. Binary
// mode keeps the CRLF endings exactly as written.
SweepSettings Read(const std::string& text) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "config.ini", std::ios::binary) << text;
    return ReadSweepSettings(dir.Path() / "config.ini");
}

TEST(SweepSettingsFile, TheSectionOverridesTheConstants) {
    // The [Config] key sits in another section and must not disturb this one. Hints are written in
    // kS/s but read back in S/s, so 27500 becomes 27500000.
    const SweepSettings s = Read(
        "[Config]\r\nLOF1=9750\r\n[LinuxDvb]\r\nSymbolRateHints=27500, 6000\r\nMinWindowKHz=3000\r\n"
        "ToleranceKHz=800\r\nLockTimeoutMs=900\r\nLockRetries=2\r\n");
    EXPECT_EQ(s.hints, (std::vector<std::uint32_t>{27500000, 6000000}));
    EXPECT_EQ(s.minWindowKHz, 3000u);
    EXPECT_EQ(s.toleranceKHz, 800u);
    EXPECT_EQ(s.lockTimeoutMs, 900);
    EXPECT_EQ(s.lockRetries, 2);
}

TEST(SweepSettingsFile, BadOrMissingValuesKeepTheDefaults) {
    const SweepSettings defaults;
    // The cases are an empty file, a hint list with one bad entry, a negative timeout, an
    // out-of-range hint, exponent notation and a retry count of 9. Each leaves its setting at the
    // default, and one bad hint drops the whole list, not just that entry.
    for (const char* text : {"", "[LinuxDvb]\r\nSymbolRateHints=27500,x\r\nLockTimeoutMs=-5\r\n",
                             "[LinuxDvb]\r\nSymbolRateHints=99000\r\nMinWindowKHz=1e3\r\nLockRetries=9\r\n"}) {
        const SweepSettings s = Read(text);
        EXPECT_EQ(s.hints, defaults.hints) << text;
        EXPECT_EQ(s.lockTimeoutMs, defaults.lockTimeoutMs) << text;
        EXPECT_EQ(s.minWindowKHz, defaults.minWindowKHz) << text;
        EXPECT_EQ(s.lockRetries, defaults.lockRetries) << text;
    }
}

}  // namespace
}  // namespace veltra::linuxdvb
