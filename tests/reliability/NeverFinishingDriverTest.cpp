// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "reliability/FaultScenario.h"
#include "scan/ScanTexts.h"
#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {

using Strings = std::vector<std::string>;

sim::Faults DriverFaults(bool neverFinish, bool refuseStops) {
    sim::Faults faults;
    faults.neverFinish = neverFinish;
    if (refuseStops) faults.refuse.push_back({sim::CallKind::Set, 9u, ScanCommandBlock::kStop, 0, E_Fail});
    return faults;
}

std::int64_t LastStopAt(const std::vector<sim::CallRecord>& calls) {
    std::int64_t at = -1;
    for (const auto& c : calls) {
        if (c.command && c.command->command == ScanCommandBlock::kStop) at = c.atMs;
    }
    return at;
}

struct StopCase {
    const char* name;
    bool neverFinish;
    bool refuseStops;
    Strings messages;         // before the completion message
    std::int64_t minEndMs;    // the pass ends this long after Stop, at the least
    std::int64_t maxEndMs;    // and at the most
};

// Stop is pressed two seconds into a six-second pass of the simulated USB tuner.
const StopCase kStopCases[] = {
    {"never reports the end", true, false, {}, 10000, 12000},
    {"never reports the end and refuses every stop", true, true,
     {texts::kNoInterface.text, texts::kNoInterface.text}, 10000, 12000},
    // An honest driver that only finishes on its own is still waited for.
    {"finishes on its own after a refused stop", false, true,
     {texts::kNoInterface.text, texts::kNoInterface.text}, 4000, 4000},
};

TEST(NeverFinishingDriver, StopEndsThePassWithinItsGraceAndTheToolStaysUsable) {
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        MainDialogRig rig(0, false);
        rig.Open();
        sim::SimulatedTuner& tuner = TunerOf(rig);
        tuner.SetFaults(DriverFaults(c.neverFinish, c.refuseStops));
        rig.form.Click(ids::kStart);
        ASSERT_TRUE(rig.form.RunUntil([&] { return rig.clock.NowMs() >= 2000 && rig.clock.IsQuiescent(); }));
        const std::int64_t pressedAt = rig.clock.NowMs();
        rig.form.Click(ids::kStop);
        rig.form.RunUntilIdle();

        DialogState& state = rig.dialog->State();
        const auto lines =
            static_cast<int>(std::count(state.m_iniLines.begin(), state.m_iniLines.end(), '\n'));
        Strings expected = c.messages;
        expected.push_back("channel number is " + std::to_string(lines));
        EXPECT_EQ(rig.MessageTexts(), expected);
        EXPECT_GT(lines, 0);  // what was found before the Stop is kept
        const std::int64_t endedAfter = LastStopAt(tuner.CallLog()) - pressedAt;
        EXPECT_GE(endedAfter, c.minEndMs);
        EXPECT_LE(endedAfter, c.maxEndMs);
        EXPECT_FALSE(state.m_scanning);
        EXPECT_TRUE(rig.form.IsEnabled(ids::kStart));
        EXPECT_FALSE(rig.form.IsEnabled(ids::kStop));
        EXPECT_EQ(rig.form.GetText(ids::kStatus), texts::kStatusStopped);

        tuner.SetFaults({});
        rig.form.ClearMessages();
        rig.form.Click(ids::kStart);
        rig.form.RunUntilIdle();
        ASSERT_EQ(rig.MessageTexts().size(), 1u);
        EXPECT_EQ(rig.form.GetText(ids::kStatus), texts::kStatusCompleted);
        rig.Close();
        EXPECT_EQ(rig.form.EndResult(), kResultCancel);
    }
}

// Without a Stop the pass has no time-out: a slow driver is polled for as long as it sweeps.
TEST(NeverFinishingDriver, WithoutStopThePassIsPolledOnAndCloseIsRefused) {
    MainDialogRig rig(0, false);
    rig.Open();
    TunerOf(rig).SetFaults(DriverFaults(true, false));
    rig.form.Click(ids::kStart);
    ASSERT_TRUE(rig.form.RunUntil([&] { return rig.clock.NowMs() >= 60000 && rig.clock.IsQuiescent(); }));
    EXPECT_TRUE(rig.dialog->State().m_scanning);
    rig.Close();
    EXPECT_EQ(rig.MessageTexts(), Strings{"It is on Scanning,Please stop it first!"});
    EXPECT_FALSE(rig.form.EndResult());
    rig.form.Click(ids::kStop);
    rig.form.RunUntilIdle();
    rig.Close();
    EXPECT_EQ(rig.form.EndResult(), kResultCancel);
}

}  // namespace
}  // namespace veltra::test
