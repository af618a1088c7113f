// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {

// How a value as it stands in the file reads back. The same table runs against the tool's own
// reader and, in the Windows build, against the system's profile functions: both must agree.
struct ReadCase {
    const char* line;
    const char* value;
};

constexpr ReadCase kReadCases[] = {
    {"Position=192", "192"},
    {"Position='192'", "192"},
    {"Position=\"192\"", "192"},
    {"Position = '192' ", "192"},
    {"Position=' 19.2E '", " 19.2E "},
    {"Position=''", ""},
    {"Position='", "'"},
    {"Position='192", "'192"},
    {"Position=192'", "192'"},
    {"Position='192\"", "'192\""},
    {"Position=\"it's\"", "it's"},
    {"Position='a'b'", "a'b"},
    {"Position=''192''", "'192'"},
    {"Position=", ""},
};

TEST(ProfileValue, EnclosingQuotesAreDroppedAsTheSystemDoes) {
    TempDir dir;
    int index = 0;
    for (const ReadCase& c : kReadCases) {
        // A file of its own for each case: the system may cache a file it has just read.
        const auto file = dir.Path() / ("config" + std::to_string(index++) + ".ini");
        std::ofstream(file, std::ios::binary) << "[Config]\r\n" << c.line << "\r\n";
        EXPECT_EQ(ReadProfileValue(file, "Config", "Position"), c.value) << c.line;
    }
}

// A quoted value longer than a read takes loses its opening quote and is cut like any other.
TEST(ProfileValue, LongQuotedValueIsCutAfterItsOpeningQuote) {
    TempDir dir;
    const auto file = dir.Path() / "config.ini";
    const std::string inner(300, 'n');
    std::ofstream(file, std::ios::binary) << "[Config]\r\nSatName='" << inner << "'\r\n";
    EXPECT_EQ(ReadProfileValue(file, "Config", "SatName"), inner.substr(0, kProfileValueMax));
}

// A value stored the settings' way reads back as it was, by the tool's own reader and the
// system's alike: quotes and blanks at its edges survive.
TEST(ProfileValue, StoredValuesReadBackUnchanged) {
    const char* const values[] = {"192", "\"My Sat\"", "'mine'", " 19.2E ", "\tx", "\"\"", "''''", "\"",
                                  "a\"b", "'a'b'", "\"x'", "'", ""};
    TempDir dir;
    int index = 0;
    for (const char* value : values) {
        const auto file = dir.Path() / ("config" + std::to_string(index++) + ".ini");
        ASSERT_EQ(WriteProfileValue(file, "Config", "SatName", profile_text::Stored(value), true), 0);
        EXPECT_EQ(ReadProfileValue(file, "Config", "SatName"), value) << "[" << value << "]";
    }
}

}  // namespace
}  // namespace veltra::test
