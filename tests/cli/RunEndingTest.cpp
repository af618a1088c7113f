// SPDX-License-Identifier: MIT
#include "cli/RunEnding.h"

#include <gtest/gtest.h>

namespace veltra::cli {
namespace {

using Stop = RunEnding::Stop;

// Every way a run can end without writing what it was asked to write says so in its last line,
// and a stopped one says "stopped" whatever it wrote.
TEST(RunEnding, TheLastLineSaysWhatWasStoppedAndWhatWasNotExported) {
    struct Case {
        RunEnding ending;
        const char* text;
    };
    const Case cases[] = {
        {{Stop::None, 5, std::nullopt, false, false}, ""},
        {{Stop::None, 5, "a.ini", true, false}, ""},
        {{Stop::None, 0, "a.ini", false, true}, ""},  // "Nothing to export" said it
        {{Stop::None, 5, "a.ini", false, false}, "Nothing was exported to a.ini."},
        {{Stop::BeforeScan, 0, "a.ini", false, false}, "Stopped before the scan began; nothing was exported to a.ini."},
        {{Stop::BeforeScan, 0, std::nullopt, false, false}, "Stopped before the scan began."},
        {{Stop::DuringScan, 1, "a.xml", true, false}, "The scan was stopped: 1 carrier found, exported to a.xml."},
        {{Stop::DuringScan, 0, "a.xml", false, true}, "The scan was stopped: 0 carriers found; nothing was exported."},
        {{Stop::DuringScan, 7, "a.xml", false, false}, "The scan was stopped: 7 carriers found; nothing was exported to a.xml."},
        {{Stop::DuringScan, 7, std::nullopt, false, false}, "The scan was stopped: 7 carriers found."},
    };
    for (const Case& c : cases) EXPECT_EQ(RunEndingText(c.ending), c.text) << c.text;
    EXPECT_EQ(EndAtOnceText("a.ini", false), "Ended at once by a second signal: nothing was exported to a.ini.");
    EXPECT_EQ(EndAtOnceText("a.ini", true), "Ended at once by a second signal.");
}

}  // namespace
}  // namespace veltra::cli
