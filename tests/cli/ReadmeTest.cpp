// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {

// The option list a newcomer reads in the README is the program's own `--help`, word for word.
TEST(Readme, OptionListIsTheProgramsHelpExactly) {
    const std::string readme = ReadFile(VELTRA_README);
    const std::string marker = "<!-- veltra-scan --help -->\n```text\n";
    const auto start = readme.find(marker);
    ASSERT_NE(start, std::string::npos) << "README has no copy of --help";
    const auto begin = start + marker.size();
    const auto end = readme.find("```\n", begin);
    ASSERT_NE(end, std::string::npos);
    TempDir dir;
    const Outcome help = RunCli(dir, "--help");
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_EQ(readme.substr(begin, end - begin), help.out);
    for (const char* option : {"-q,--quiet", "--map", "--list-devices", "--format"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace veltra::test
