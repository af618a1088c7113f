// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scan/Naming.h"
#include "tuner/sim/SimRig.h"

namespace veltra::sim::test {
namespace {

using P = BlindScanProperties;

// These are three vertical carriers. On the low band their IFs are 1200000, 1550000 and 1850000
// kHz.
Satellite ThreeCarriers() {
    return {"Three", 0, {MakeCarrier(10950, Polarization::Vertical),
                         MakeCarrier(11300, Polarization::Vertical),
                         MakeCarrier(11600, Polarization::Vertical)}};
}

Faults Refusing(FaultRule rule) {
    Faults faults;
    faults.refuse.push_back(rule);
    return faults;
}

// The UsbCtrl flavour means P::kCtrlSet and its ids are the ones that reach the driver.
SimulatedTunerConfig WithFaults(Faults faults, RecordDialect dialect = RecordDialect::Extended) {
    SimulatedTunerConfig config = ExactConfig(ThreeCarriers(), DriverFlavour::UsbCtrl, dialect);
    config.faults = std::move(faults);
    return config;
}

TEST(Faults, ARuleRefusesEveryMatchingCall) {
    // A rule's fields are the call kind, property id, command, which matching call to refuse (0
    // for every one) and the result to give. An empty optional matches anything.
    SimRig rig(WithFaults(Refusing(
        FaultRule{CallKind::QuerySupported, P::kCtrlScan, std::nullopt, 0, E_NoInterface})));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.tuner.QuerySupported(P::kCtrlSet, P::kCtrlScan, nullptr), E_NoInterface);
    }
    EXPECT_EQ(rig.tuner.QuerySupported(P::kCtrlSet, P::kCtrlDiseqc, nullptr), S_Ok);
    EXPECT_EQ(rig.tuner.QuerySupported(P::kCtrlSet, P::kCtrlProbe, nullptr), S_Ok);
    EXPECT_EQ(rig.Start(0, 0), S_Ok);  // only queries were scripted
}

TEST(Faults, ARuleCanRefuseOnlyTheNthMatchingCall) {
    // Only the third Get fails. It sits at log index 3 because log[0] holds the start Set.
    SimRig rig(WithFaults(Refusing(FaultRule{CallKind::Get, std::nullopt, std::nullopt, 3, E_Fail})));
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    std::vector<HResult> results;
    for (int i = 0; i < 5; ++i) results.push_back(rig.Poll().result);
    EXPECT_EQ(results, (std::vector<HResult>{S_Ok, S_Ok, E_Fail, S_Ok, S_Ok}));
    EXPECT_EQ(rig.tuner.CallLog()[3].result, E_Fail);  // the log shows what was answered
}

TEST(Faults, ARefusedStopLeavesThePassRunning) {
    SimRig rig(WithFaults(
        Refusing(FaultRule{CallKind::Set, std::nullopt, ScanCommandBlock::kStop, 0, E_Fail})));
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    rig.clock.AdvanceBy(2000);
    // The stop is refused at 2000 ms, so the pass keeps running. By 6000 ms it has finished and
    // found all three carriers.
    EXPECT_EQ(rig.Stop(), E_Fail);
    EXPECT_EQ(rig.PollOk().status, 1);
    rig.clock.AdvanceBy(4000);
    const ScanResultBlock block = rig.PollOk();
    EXPECT_EQ(block.status, 5);
    EXPECT_EQ(block.count, 3);
    EXPECT_EQ(rig.ReturnToNormal(), S_Ok);  // other commands are not scripted
    EXPECT_FALSE(rig.tuner.InBlindScanStatus());
}

TEST(Faults, TheReportedCountMayLieButTheBlockIsNeverOverrun) {
    // The counts are 250, which is more records than the block holds, the largest int32 and a
    // negative value. The header must carry each one unchanged.
    for (const std::int32_t reported : {250, INT32_MAX, -3}) {
        Faults faults;
        faults.reportedCount = reported;
        SimRig rig(WithFaults(faults));
        ASSERT_EQ(rig.Start(0, 0), S_Ok);
        rig.clock.AdvanceBy(6000);
        // The block is a 4008-byte view of a larger buffer. Bytes past it must keep their 0xAB,
        // which proves no write overran.
        std::vector<std::uint8_t> buffer(4100, 0xAB);
        const std::span<std::uint8_t> block(buffer.data(), 4008);
        ASSERT_EQ(rig.tuner.Get(P::kCtrlSet, P::kCtrlScan, block, block, nullptr), S_Ok);
        const ScanResultBlock decoded = ScanResultBlock::Decode(block);
        EXPECT_EQ(decoded.count, reported);
        EXPECT_EQ(decoded.records[2].ifOffsetKHz, 1850000u);  // true records still written
        EXPECT_EQ(decoded.records[3], TransponderRecord{});
        EXPECT_TRUE(std::all_of(buffer.begin() + 4008, buffer.end(), [](auto b) { return b == 0xAB; }));
    }
}

TEST(Faults, GarbageCodesNameNothingInAnyGroup) {
    struct Case {
        RecordDialect dialect;
        int family;
        const char* text;
    };
    // The family number picks the naming group. Garbage codes read "NULL" in the first two groups
    // and an empty text in the basic one.
    for (const Case c : {Case{RecordDialect::Combined, 27, "NULL"},
                         Case{RecordDialect::Extended, 10, "NULL"},
                         Case{RecordDialect::Basic, 20, ""}}) {
        SimRig rig(WithFaults({}, c.dialect));
        ASSERT_EQ(rig.Start(0, 0), S_Ok);
        rig.clock.AdvanceBy(2000);
        EXPECT_EQ(ModeText(c.family, rig.PollOk().records[0]), "DVBS1-QPSK ,FEC 3/4");
        Faults garbage;
        garbage.garbageCodes = true;
        // Faults replaced mid-pass apply to the records the next poll encodes. Clearing them
        // brings back the true names.
        rig.tuner.SetFaults(garbage);  // mid-pass
        rig.clock.AdvanceBy(4000);
        const ScanResultBlock block = rig.PollOk();
        ASSERT_EQ(block.count, 3);
        for (const TransponderRecord& record : block.ValidRecords()) {
            EXPECT_EQ(ModeText(c.family, record), c.text) << c.family;
        }
        EXPECT_EQ(block.records[0].ifOffsetKHz, 1200000u);  // only the codes are wrong
        rig.tuner.SetFaults({});
        EXPECT_EQ(ModeText(c.family, rig.PollOk().records[0]), "DVBS1-QPSK ,FEC 3/4");
    }
}

TEST(Faults, ADriverThatNeverFinishesIgnoresTimeAndStops) {
    Faults faults;
    faults.neverFinish = true;
    SimRig rig(WithFaults(faults));
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    // Even after 60000 ms the pass still reports running, with all three carriers found. A stop is
    // accepted but changes nothing until the fault is cleared; then the next poll reports
    // finished.
    rig.clock.AdvanceBy(60000);
    ScanResultBlock block = rig.PollOk();
    EXPECT_EQ(block.status, 1);
    EXPECT_EQ(block.count, 3);
    ASSERT_EQ(rig.Stop(), S_Ok);
    EXPECT_EQ(rig.PollOk().status, 1);
    rig.tuner.SetFaults({});
    EXPECT_EQ(rig.PollOk().status, 5);
}

TEST(Faults, RuleCountsStartAgainWhenFaultsAreReplaced) {
    // This rule refuses the second start. The first start below counts under the first faults.
    // SetFaults resets the count, so the next start is number 1 again and the one after it fails.
    const FaultRule secondStart{CallKind::Set, std::nullopt, ScanCommandBlock::kStart, 2, E_Fail};
    SimRig rig(WithFaults(Refusing(secondStart)));
    EXPECT_EQ(rig.Start(0, 0), S_Ok);
    EXPECT_EQ(rig.Stop(), S_Ok);  // a stop is no start: not counted
    rig.tuner.SetFaults(Refusing(secondStart));
    EXPECT_EQ(rig.Start(0, 0), S_Ok);
    EXPECT_EQ(rig.Start(0, 0), E_Fail);
    EXPECT_EQ(rig.Start(0, 0), S_Ok);
}

}  // namespace
}  // namespace veltra::sim::test
