// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scan/ScanHarness.h"
#include "scan/ScanTexts.h"
#include "scan/ScriptedDriver.h"

namespace veltra::test {
namespace {

struct RangeCase {
    int lnb, lower, upper, lof1;
    int ifLower, ifUpper, boundLow, boundHigh;
};

TEST(ConvertRange, ConvertsByLnbType) {
    const RangeCase cases[] = {
        {kLnbUniversal, 10700, 12750, 9750, 950, 2150, 10700, 12750},
        {kLnbUniversal, 10700, 11600, 9750, 950, 1850, 10700, 12750},
        {kLnbUniversal, 11800, 12700, 9750, 1200, 2100, 10700, 12750},
        {kLnbUniversal, 10600, 11000, 9750, 850, 1250, 10700, 12750},
        // An edge on the switch frequency belongs to the band half it closes.
        {kLnbUniversal, 10700, 11700, 9750, 950, 1950, 10700, 12750},
        {kLnbUniversal, 11700, 12750, 9750, 1100, 2150, 10700, 12750},
        {kLnbCircular, 11700, 12750, 10750, 950, 2000, 11700, 12900},
        {kLnbCBand, 3400, 4200, 5150, 950, 1750, 3000, 4200},
        {kLnbCBand, 3400, 5300, 5150, -150, 1750, 3000, 4200},
    };
    for (const RangeCase& c : cases) {
        const ConvertedRange r = ConvertRange(c.lnb, c.lower, c.upper, 11700, c.lof1, 10600);
        EXPECT_EQ(r.ifLower, c.ifLower) << c.lower << "-" << c.upper;
        EXPECT_EQ(r.ifUpper, c.ifUpper) << c.lower << "-" << c.upper;
        EXPECT_EQ(r.boundLow, c.boundLow);
        EXPECT_EQ(r.boundHigh, c.boundHigh);
    }
}

struct RejectCase {
    int lnb;
    const char* lower;
    const char* upper;
    const char* message;
};

TEST(ScanController, RejectedRangesSendNothingAndUnlockTheInputs) {
    const RejectCase cases[] = {
        {kLnbUniversal, "10600", "11000",
         "Sorry the frequency is invalid,You should input between 10700 MHz - 12750 MHz!Please "
         "input again!"},
        {kLnbCircular, "11700", "13000",
         "Sorry the frequency is invalid,You should input between 11700 MHz - 12900 MHz!Please "
         "input again!"},
        {kLnbCBand, "2900", "4200",
         "Sorry the frequency is invalid,You should input between 3000 MHz - 4200 MHz!Please "
         "input again!"},
        {kLnbUniversal, "12000", "11000", "Error:the freqUpper less than the freqLower"},
        {kLnbUniversal, "", "abc",
         "Sorry the frequency is invalid,You should input between 10700 MHz - 12750 MHz!Please "
         "input again!"},
    };
    for (const RejectCase& c : cases) {
        auto driver = std::make_shared<ScriptedDriver>();
        ScanHarness h(driver);
        h.Configure(0, 0, c.lnb, c.lower, c.upper);
        h.Start();
        h.RunToEnd();
        EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{c.message}) << c.lower;
        for (const auto& call : driver->Calls()) EXPECT_NE(call.kind, 'S') << c.lower;
        EXPECT_TRUE(h.InputsEnabled());
        EXPECT_EQ(h.form.GetText(ids::kStatus), "Scanning Low Band Vertical Polarization");
        EXPECT_FALSE(h.dialog.m_scanning);
    }
}

TEST(ScanController, StartWithoutControlInterfaceLeavesTheInputsLocked) {
    ScanHarness h(nullptr);
    h.Start();
    h.RunToEnd();
    EXPECT_TRUE(h.dialog.m_scanStarted);
    EXPECT_FALSE(h.InputsEnabled());
    EXPECT_FALSE(h.form.IsEnabled(ids::kOutput));
    EXPECT_TRUE(h.MessageTexts().empty());
}

TEST(ScanController, UnsupportedScanPropertyNamesTheSetInUse) {
    for (const bool ctrl : {true, false}) {
        auto driver = std::make_shared<ScriptedDriver>(ctrl);
        driver->failQueryId = ctrl ? 9 : 11;
        ScanHarness h(driver);
        h.Start();
        h.RunToEnd();
        const std::vector<std::string> expected = {
            ctrl ? texts::kCtrlScanUnsupported : texts::kBdaScanUnsupported, texts::kNoInterface};
        EXPECT_EQ(h.MessageTexts(), expected);
        EXPECT_EQ(h.form.Messages()[0].caption, texts::kAppTitle);
        EXPECT_EQ(h.form.Messages()[1].caption, "error");
        EXPECT_TRUE(h.InputsEnabled());
    }
}

TEST(ScanController, RefusedStartReenablesTheInputs) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->failStart = true;
    ScanHarness h(driver);
    h.Start();
    h.RunToEnd();
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{"don't support this interface"});
    EXPECT_TRUE(h.InputsEnabled());
    EXPECT_TRUE(h.form.IsEnabled(ids::kStart));
}

TEST(ScanController, AnAllChoiceRejectedOnceDoesNotLeakIntoTheNextStart) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->AddFinishedPass(1);
    ScanHarness h(driver);
    h.Configure(2, 0, kLnbUniversal, "10600", "11000");
    h.Start();
    h.RunToEnd();
    h.Configure(0, 0);
    h.Start();
    h.RunToEnd();
    int starts = 0;
    for (const auto& call : driver->Calls()) starts += call.kind == 'S' && call.command == 1;
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(h.saver.calls.empty());
    EXPECT_EQ(h.dialog.m_iniCount, "0=1\n");
}

}  // namespace
}  // namespace veltra::test
