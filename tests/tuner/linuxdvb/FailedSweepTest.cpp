// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fcntl.h>

#include <memory>
#include <vector>

#include "core/VirtualClock.h"
#include "scan/BlindScanProperties.h"
#include "scan/ScanHarness.h"
#include "scan/ScanResultBlock.h"
#include "tuner/linuxdvb/DishCommands.h"
#include "tuner/linuxdvb/FrontendTuner.h"
#include "tuner/linuxdvb/StepSweep.h"
#include "tuner/linuxdvb/SweepRig.h"

namespace veltra::linuxdvb {
namespace {

using Ids = BlindScanProperties;

// With a clock, locks take 200 ms of it and a tune with nothing to find 1 s; without, the
// frontend answers at once. Either way it finds the same carriers.
test::FakeFrontendConfig Removed(int atTune, Clock* clock = nullptr) {
    test::FakeFrontendConfig config;
    config.dish = test::DishWith(test::Hotbird());
    config.faults.removedAtTune = atTune;
    if (clock) config.timing = {clock, 200, 1000};
    return config;
}

class CollectingSink final : public SweepSink {
public:
    bool StopRequested() override { return false; }
    void Found(const Reading& reading) override { found.push_back(reading.ifKHz); }
    std::vector<std::uint32_t> found;
};

// The IF offsets the sweep of the low band's V pass locks before the frontend goes, found by
// the sweep itself on a frontend of its own.
std::vector<std::uint32_t> LockedBeforeRemoval(int atTune) {
    VirtualClock clock;
    test::FakeFrontends calls;
    calls.Add(test::kFakePath, Removed(atTune));
    Frontend frontend(calls, test::kFakePath);
    EXPECT_EQ(frontend.Open(O_RDWR | O_NONBLOCK), 0);
    frontend.SetTone(SEC_TONE_OFF);
    frontend.SetVoltage(VoltageFor(false));
    frontend.SetTone(ToneFor(false));
    CollectingSink sink;
    const SweepResult result = StepSweep().Run(frontend, clock, {950000, 2150000}, sink);
    EXPECT_EQ(result.error, -ENODEV);
    return sink.found;
}

std::unique_ptr<FrontendTuner> TunerOn(test::FakeFrontends& calls, Clock& clock) {
    return std::make_unique<FrontendTuner>(calls, clock, FrontendDevice{test::kFakePath, 0, 0, "Fake", 0},
                                           std::make_unique<StepSweep>());
}

std::vector<std::uint32_t> OffsetsOf(const ScanResultBlock& block) {
    std::vector<std::uint32_t> offsets;
    for (const TransponderRecord& record : block.ValidRecords()) offsets.push_back(record.ifOffsetKHz);
    return offsets;
}

// The poll after the frontend went hands over every carrier the sweep locked, as still
// sweeping; the one after it fails with the reason.
TEST(FailedSweep, TheTunerHandsOverWhatItFoundBeforeItFails) {
    const auto expected = LockedBeforeRemoval(40);  // well into the low band's V pass
    ASSERT_GE(expected.size(), 3u);
    VirtualClock clock;
    test::FakeFrontends calls;
    calls.Add(test::kFakePath, Removed(40));
    auto tuner = TunerOn(calls, clock);
    const auto start = ScanCommandBlock{0, 950000, 2150000, ScanCommandBlock::kStart, 0}.Encode();
    ASSERT_EQ(tuner->Set(Ids::kCtrlSet, Ids::kCtrlScan, start, start), S_Ok);
    ASSERT_TRUE(clock.WaitUntilQuiescent());  // the sweep has ended at the removal
    ScanResultBlock::Bytes bytes{};
    ASSERT_EQ(tuner->Get(Ids::kCtrlSet, Ids::kCtrlScan, bytes, bytes, nullptr), S_Ok);
    const ScanResultBlock block = ScanResultBlock::Decode(bytes);
    EXPECT_FALSE(block.Finished());
    EXPECT_EQ(OffsetsOf(block), expected);
    EXPECT_TRUE(Failed(tuner->Get(Ids::kCtrlSet, Ids::kCtrlScan, bytes, bytes, nullptr)));
    EXPECT_NE(tuner->FailureText().find("is gone"), std::string::npos) << tuner->FailureText();
}

// The whole way, polled on the worker's two-second grid while the sweep takes its time: the
// carriers locked after the last good poll reach the scan's result too, wherever the frontend
// goes between two polls.
TEST(FailedSweep, TheScanKeepsEveryCarrierLockedBeforeTheFrontendWent) {
    for (int atTune = 4; atTune <= 40; atTune += 3) {
        SCOPED_TRACE(atTune);
        const auto expected = LockedBeforeRemoval(atTune);
        test::FakeFrontends calls;
        test::ScanHarness h(nullptr);
        calls.Add(test::kFakePath, Removed(atTune, &h.clock));
        h.process.SetControlInterface(TunerOn(calls, h.clock));
        h.Start();
        h.RunToEnd();
        ASSERT_FALSE(h.MessageTexts().empty());
        EXPECT_EQ(h.MessageTexts().front(), "Get KSPROPERTY_BDA_BLIND_SCAN error");
        std::vector<std::uint32_t> kept;
        for (const FoundCarrier& carrier : h.dialog.m_carriers.All()) kept.push_back(carrier.record.ifOffsetKHz);
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(h.form.ListCount(ids::kList), static_cast<int>(expected.size()));
    }
}

}  // namespace
}  // namespace veltra::linuxdvb
