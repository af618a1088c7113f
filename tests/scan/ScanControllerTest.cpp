// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

#include "scan/ScanHarness.h"
#include "scan/ScanTexts.h"
#include "scan/ScriptedDriver.h"

namespace veltra::test {
namespace {

struct RangeCase {
    int lnb, band, lower, upper, lof1;
    int ifLower, ifUpper, boundLow, boundHigh;
};

// Each band half sweeps what its own IF window reaches of the range; the worked conversions
// keep their IF ranges in the half they belong to.
TEST(ConvertRange, ConvertsByLnbTypeAndBandHalf) {
    const RangeCase cases[] = {
        {kLnbUniversal, 0, 10700, 12750, 9750, 950, 2150, 10700, 12750},
        {kLnbUniversal, 1, 10700, 12750, 9750, 950, 2150, 10700, 12750},
        {kLnbUniversal, 0, 10700, 11600, 9750, 950, 1850, 10700, 12750},
        {kLnbUniversal, 1, 11800, 12700, 9750, 1200, 2100, 10700, 12750},
        // Across the switch: the low band up to the top of its window, the high band from
        // the bottom of its own (before, both swept 1250..1400 MHz).
        {kLnbUniversal, 0, 11000, 12000, 9750, 1250, 2150, 10700, 12750},
        {kLnbUniversal, 1, 11000, 12000, 9750, 950, 1400, 10700, 12750},
        {kLnbUniversal, 0, 10700, 11700, 9750, 950, 1950, 10700, 12750},
        {kLnbUniversal, 1, 11700, 12750, 9750, 1100, 2150, 10700, 12750},
        {kLnbCircular, 0, 11700, 12750, 10750, 950, 2000, 11700, 12900},
        {kLnbCircular, 1, 11700, 12750, 10750, 950, 2000, 11700, 12900},
        {kLnbCBand, 0, 3400, 4200, 5150, 950, 1750, 3000, 4200},
        {kLnbCBand, 1, 3400, 5300, 5150, -150, 1750, 3000, 4200},
    };
    for (const RangeCase& c : cases) {
        const ConvertedRange r = ConvertRange(c.lnb, c.band, c.lower, c.upper, c.lof1, 10600);
        EXPECT_EQ(r.ifLower, c.ifLower) << c.band << ": " << c.lower << "-" << c.upper;
        EXPECT_EQ(r.ifUpper, c.ifUpper) << c.band << ": " << c.lower << "-" << c.upper;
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
        {kLnbUniversal, "11000", "11000", texts::kEmptyRange.text},
        {kLnbCBand, "3800", "3800", texts::kEmptyRange.text},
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
            ctrl ? texts::kCtrlScanUnsupported.text : texts::kBdaScanUnsupported.text, texts::kNoInterface.text};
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

struct HalvesCase {
    const char* lof1;
    const char* lofSwitch;
    const char* lower;
    const char* upper;
    int band;                                // combo index, 2 = ALL
    std::vector<std::array<int, 3>> starts;  // band and IF edges (MHz) of each pass, in order
    const char* said;                        // the note or refusal, nullptr for none
};

// A band half sweeps its own part of the range; one that the range does not reach is skipped
// with a note, or refused when it was the one asked for or the switch alone leaves part of the
// range to no half. A window in a message is never empty or inverted.
TEST(ScanController, EachBandHalfSweepsItsOwnPartOrIsSkippedWithANote) {
    const HalvesCase cases[] = {
        {"9750", "11700", "10700", "12750", 2, {{0, 950, 2150}, {1, 950, 2150}}, nullptr},
        {"9750", "11700", "11000", "12000", 2, {{0, 1250, 2150}, {1, 950, 1400}}, nullptr},
        {"9750", "11700", "10700", "11600", 2, {{0, 950, 1850}},
         "The high band is skipped: 10700 to 11600 MHz has no part above the switch frequency (11700 MHz)."},
        {"9750", "11700", "11800", "12700", 2, {{1, 1200, 2100}},
         "The low band is skipped: 11800 to 12700 MHz has no part below the switch frequency (11700 MHz)."},
        // The low band alone leaves 11900..12000 MHz: the windows do not ask about it at every
        // Start, the command line says it.
        {"9750", "11700", "11000", "12000", 0, {{0, 1250, 2150}}, nullptr},
        {"9750", "11700", "10700", "11000", 1, {},
         "The high band reaches no part of 10700 to 11000 MHz: its window is 11550 to 12750 MHz."},
        // A gap between the band halves' windows: the switch anywhere in it, or in either window.
        {"9000", "11700", "9950", "10950", 2, {{0, 950, 1950}},
         "The high band is skipped: its window (11550 to 12750 MHz) reaches no part of 9950 to 10950 MHz."},
        {"9000", "11700", "9950", "12750", 2, {{0, 950, 2150}, {1, 950, 2150}},
         "Not swept: 11150 to 11550 MHz, which neither band half reaches."},
        {"9000", "11400", "11200", "11500", 2, {},
         "No band half reaches 11200 to 11500 MHz: the low band's window is 9950 to 11150 MHz and "
         "the high band's 11550 to 12750 MHz."},
        // A switch that leaves a stretch that only one half reaches to the other.
        {"9750", "5", "10700", "12750", 2, {},
         "With the switch at 5 MHz no band half sweeps 10700 to 11550 MHz: the switch frequency must "
         "lie above 10700 and below 12750 MHz."},
        {"9750", "12000", "10700", "11950", 2, {},
         "With the switch at 12000 MHz no band half sweeps 11900 to 11950 MHz: the switch frequency "
         "must lie above 10700 and below 11950 MHz."},
        {"9000", "9000", "9950", "10950", 2, {},
         "With the switch at 9000 MHz no band half sweeps 9950 to 10950 MHz: the switch frequency "
         "must lie above 9950 MHz."},
    };
    for (const HalvesCase& c : cases) {
        auto driver = std::make_shared<ScriptedDriver>();
        for (std::size_t i = 0; i < c.starts.size(); ++i) driver->AddFinishedPass(1);
        ScanHarness h(driver);
        h.Configure(0, c.band, kLnbUniversal, c.lower, c.upper);
        h.form.SetText(ids::kLof1, c.lof1);
        h.form.SetText(ids::kLofSwitch, c.lofSwitch);
        h.Start();
        h.RunToEnd();
        const std::string what = std::string(c.lower) + "-" + c.upper + " band " + std::to_string(c.band);
        std::vector<std::array<int, 3>> starts;
        for (const auto& call : driver->Calls()) {
            if (call.kind == 'S' && call.command == 1)
                starts.push_back({call.band, call.lowerKHz / 1000, call.upperKHz / 1000});
        }
        EXPECT_EQ(starts, c.starts) << what;
        const auto messages = h.MessageTexts();
        ASSERT_FALSE(messages.empty()) << what;
        const std::string completed = "channel number is " + std::to_string(c.starts.size());
        EXPECT_EQ(messages.front(), c.said ? c.said : completed) << what;
        if (!c.starts.empty()) {
            EXPECT_EQ(h.dialog.m_passesPlanned, static_cast<int>(c.starts.size())) << what;
        }
        EXPECT_FALSE(h.dialog.m_scanning) << what;
        EXPECT_TRUE(h.InputsEnabled()) << what;
    }
}

}  // namespace
}  // namespace veltra::test
