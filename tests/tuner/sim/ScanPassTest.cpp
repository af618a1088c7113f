// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "scan/Lnb.h"
#include "scan/Naming.h"
#include "tuner/sim/SimRig.h"

namespace veltra::sim::test {
namespace {

// One-letter aliases keep the carrier lists below short.
constexpr auto H = Polarization::Horizontal;
constexpr auto V = Polarization::Vertical;
constexpr auto L = Polarization::CircularLeft;
constexpr auto R = Polarization::CircularRight;

// Linear Ku-band satellite; IFs on a universal LNB are noted per band.
Satellite LinearKu() {
    // The carriers are listed out of frequency order, so the tests show that records come out in
    // sweep order rather than list order. The IF is the downlink minus the LO, 9750 in the low
    // band and 10600 in the high band; for example, 11300 - 9750 = 1550.
    return {"Linear", 192,
            {MakeCarrier(11300, V),    // low 1550
             MakeCarrier(10950, V),    // low 1200
             MakeCarrier(11000, H),    // low 1250
             MakeCarrier(11500, R),    // low 1750, received on 13 V
             MakeCarrier(10800, L),    // low 1050, received on 18 V
             MakeCarrier(12100, V),    // high 1500
             MakeCarrier(12400, H)}};  // high 1800
}

// With the circular LNB's 10750 MHz LO, 11800 gives IF 1050, 12500 gives 1750 and 12200 gives
// 1450.
Satellite CircularKu() {
    return {"Circular", 360, {MakeCarrier(12500, R), MakeCarrier(11800, R), MakeCarrier(12200, L)}};
}

// Here the LO of 5150 lies above the downlink, so IF = 5150 - downlink: 4000 gives 1150 and 3950
// gives 1200. A higher downlink therefore has a lower IF, which is why the expected downlinks
// below run downward.
Satellite CBand() {
    return {"C band", 3, {MakeCarrier(3950, R), MakeCarrier(4100, L), MakeCarrier(3700, H),
                          MakeCarrier(4000, V)}};
}

// Downlink MHz of each record, as the tool itself derives it.
std::vector<std::int32_t> Downlinks(const ScanResultBlock& block, std::int32_t lofMHz,
                                    int lnbType = kLnbUniversal) {
    // Converts each valid record's IF offset back to a downlink, divides it to whole MHz and keeps
    // the record order.
    std::vector<std::int32_t> mhz;
    for (const TransponderRecord& record : block.ValidRecords()) {
        mhz.push_back(DownlinkFrequencyKHz(lnbType, lofMHz, record.ifOffsetKHz) / 1000);
    }
    return mhz;
}

// The whole 950 to 2150 MHz range takes 1200 / 200 = 6 s. Status therefore stays 1 up to 5999 ms
// and becomes 5 at 6000 ms. IF 1550 is met at exactly (1550 - 950) / 200 = 3 s and already appears
// at 3000 ms.
TEST(ScanPass, FindsCarriersProgressivelyInSweepOrderAndEndsWithStatus5) {
    SimRig rig(ExactConfig(LinearKu()));
    ASSERT_EQ(rig.Start(0, 0), S_Ok);  // 200 MHz/s from 950 MHz: 1200 at 1.25 s, 1750 at 4 s
    struct Step {
        std::int64_t atMs;
        std::vector<std::uint32_t> ifs;
        std::int32_t status;
    };
    const Step steps[] = {
        {0, {}, 1},
        {2000, {1200000}, 1},
        {3000, {1200000, 1550000}, 1},
        {4000, {1200000, 1550000, 1750000}, 1},
        {5999, {1200000, 1550000, 1750000}, 1},
        {6000, {1200000, 1550000, 1750000}, 5},
        {60000, {1200000, 1550000, 1750000}, 5},
    };
    for (const Step& step : steps) {
        // AdvanceBy takes a delta, so subtracting the current time lands on each step's absolute
        // time.
        rig.clock.AdvanceBy(step.atMs - rig.clock.NowMs());
        const ScanResultBlock block = rig.PollOk();
        EXPECT_EQ(IfOffsets(block), step.ifs) << "at " << step.atMs;
        EXPECT_EQ(block.status, step.status) << "at " << step.atMs;
    }
}

// After Stop, the 1200 found in the first 2 s remains the only record, and status turns 5 at the
// next poll, even 10 s later. A new Start with polarisation 1 clears the count to 0 and sweeps
// again, finding the low H carriers 10800 (IF 1050) and 11000 (IF 1250).
TEST(ScanPass, StopEndsThePassAtTheNextPollAndAStartBeginsAfresh) {
    SimRig rig(ExactConfig(LinearKu()));
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    rig.clock.AdvanceBy(2000);
    EXPECT_EQ(rig.PollOk().status, 1);
    ASSERT_EQ(rig.Stop(), S_Ok);
    rig.clock.AdvanceBy(2000);
    ScanResultBlock block = rig.PollOk();
    EXPECT_EQ(block.status, 5);
    EXPECT_EQ(IfOffsets(block), std::vector<std::uint32_t>{1200000});  // what the stop left
    rig.clock.AdvanceBy(10000);
    EXPECT_EQ(IfOffsets(rig.PollOk()), std::vector<std::uint32_t>{1200000});

    ASSERT_EQ(rig.Start(1, 0), S_Ok);
    block = rig.PollOk();
    EXPECT_EQ(block.count, 0);
    EXPECT_EQ(block.status, 1);
    rig.clock.AdvanceBy(6000);
    EXPECT_EQ(IfOffsets(rig.PollOk()), (std::vector<std::uint32_t>{1050000, 1250000}));
}

// Sweeping 300 MHz at 200 MHz/s takes 1500 ms, so the pass is still running at 1499 ms and
// finished at 1500 ms. Only 11300 V (IF 1550) lies inside the range; 1200 and 1750 lie outside it.
TEST(ScanPass, TheIfRangeBoundsTheSweepAndItsDuration) {
    SimRig rig(ExactConfig(LinearKu()));
    ASSERT_EQ(rig.Start(0, 0, 1300000, 1600000), S_Ok);  // 300 MHz: 1.5 s
    rig.clock.AdvanceBy(1499);
    EXPECT_EQ(rig.PollOk().status, 1);
    rig.clock.AdvanceBy(1);
    const ScanResultBlock block = rig.PollOk();
    EXPECT_EQ(block.status, 5);
    EXPECT_EQ(IfOffsets(block), std::vector<std::uint32_t>{1550000});
}

// Band is the tone and polarisation the voltage: 0 means 13 V, which receives V or R, and 1 means
// 18 V, which receives H or L. Each case expects the carriers in the order the upward IF sweep
// meets them.
TEST(ScanPass, ToneAndVoltageChooseTheCarriersForEachLnb) {
    struct Case {
        const char* what;
        Lnb lnb;
        Satellite satellite;
        std::int32_t band;
        std::int32_t polarisation;
        std::int32_t lofMHz;
        std::vector<std::int32_t> downlinks;  // in the order found
    };
    const Case cases[] = {
        {"universal low V", Lnb::Universal(), LinearKu(), 0, 0, 9750, {10950, 11300, 11500}},
        {"universal low H", Lnb::Universal(), LinearKu(), 0, 1, 9750, {10800, 11000}},
        {"universal high V", Lnb::Universal(), LinearKu(), 1, 0, 10600, {12100}},
        {"universal high H", Lnb::Universal(), LinearKu(), 1, 1, 10600, {12400}},
        {"circular 13 V", Lnb::Circular(), CircularKu(), 0, 0, 10750, {11800, 12500}},
        {"circular 18 V", Lnb::Circular(), CircularKu(), 1, 1, 10750, {12200}},
        {"C band 13 V", Lnb::CBand(), CBand(), 0, 0, 5150, {4000, 3950}},
        {"C band 18 V", Lnb::CBand(), CBand(), 0, 1, 5150, {4100, 3700}},
    };
    for (const Case& c : cases) {
        SimulatedTunerConfig config = ExactConfig(c.satellite);
        config.dish.lnb = c.lnb;
        SimRig rig(config);
        ASSERT_EQ(rig.Start(c.polarisation, c.band), S_Ok) << c.what;
        rig.clock.AdvanceBy(6000);
        const ScanResultBlock block = rig.PollOk();
        EXPECT_EQ(block.status, 5) << c.what;
        // For C band the LO lies above the downlink, so it needs kLnbCBand. The other LNBs convert
        // with the universal formula and their own LO.
        const int lnbType = c.lofMHz == 5150 ? kLnbCBand : kLnbUniversal;
        EXPECT_EQ(Downlinks(block, c.lofMHz, lnbType), c.downlinks) << c.what;
    }
}

// SelectInput(n) selects inputs[n - 1], so input 3 (C) is inputs[2], and input A holds LinearKu.
// Inputs B and D yield no records.
TEST(ScanPass, TheCommittedSwitchSelectsTheSatellite) {
    SimulatedTunerConfig config = ExactConfig(LinearKu(), DriverFlavour::PciBda);
    config.dish.inputs[2] = Satellite{"On C", 300, {MakeCarrier(11700, V)}};  // input B: nothing
    SimRig rig(config);
    EXPECT_EQ(rig.tuner.SelectedInput(), 0);

    // Each scan switches the input, starts a low-band V pass, waits for the full 6 s sweep and
    // converts the results with the low LO of 9750.
    const auto scanInput = [&rig](int input) {
        EXPECT_EQ(rig.SelectInput(input), S_Ok);
        EXPECT_EQ(rig.Start(0, 0), S_Ok);
        rig.clock.AdvanceBy(6000);
        const ScanResultBlock block = rig.PollOk();
        EXPECT_EQ(block.status, 5);
        return Downlinks(block, 9750);
    };
    // 11700 - 9750 = 1950, which is inside the IF range, so the carrier on C is found in the low
    // band.
    EXPECT_EQ(scanInput(3), std::vector<std::int32_t>{11700});
    EXPECT_EQ(rig.tuner.SelectedInput(), 2);
    EXPECT_TRUE(scanInput(2).empty());
    EXPECT_EQ(scanInput(1), (std::vector<std::int32_t>{10950, 11300, 11500}));
    EXPECT_TRUE(scanInput(4).empty());

    // Messages other than the committed switch are accepted and change nothing.
    DiseqcCommandBlock other = DiseqcCommandBlock::CommittedSwitch(1, 0, 0);
    // Changing the third message byte makes a different command. The tuner returns S_Ok but keeps
    // input D (3) selected, although the message was built for input A.
    other.message[2] = 0x39;  // uncommitted switch
    const auto bytes = other.Encode();
    EXPECT_EQ(rig.tuner.Set(rig.Ids().set, rig.Ids().diseqc, {}, bytes), S_Ok);
    EXPECT_EQ(rig.tuner.SelectedInput(), 3);
}

// Stop does not leave blind-scan status; only ReturnToNormal does, and it also finishes a pass
// that is running.
TEST(ScanPass, BlindScanStatusLastsFromAStartUntilReturnToNormal) {
    SimRig rig(ExactConfig(LinearKu()));
    EXPECT_FALSE(rig.tuner.InBlindScanStatus());
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    EXPECT_TRUE(rig.tuner.InBlindScanStatus());
    ASSERT_EQ(rig.Stop(), S_Ok);
    EXPECT_TRUE(rig.tuner.InBlindScanStatus());
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    ASSERT_EQ(rig.ReturnToNormal(), S_Ok);
    EXPECT_FALSE(rig.tuner.InBlindScanStatus());
    EXPECT_EQ(rig.PollOk().status, 5);  // leaving blind-scan status ends the pass too
}

TEST(ScanPass, NoMoreThan200RecordsAreWritten) {
    Satellite crowded{"Crowded", 0, {}};
    // The carriers run downward from 11696 MHz in 4 MHz steps at 2 Msym/s, that is IF 1946 down to
    // 750. Those with IF at or above 950 are numbers 0 to 249, 250 carriers in all. The sweep
    // meets 950, 954 and so on, and its 200th carrier is 950 + 199 × 4 = 1746.
    for (int i = 0; i < 300; ++i) crowded.carriers.push_back(MakeCarrier(11696 - 4 * i, V, 2000));
    SimRig rig(ExactConfig(crowded));
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    rig.clock.AdvanceBy(6000);
    const ScanResultBlock block = rig.PollOk();
    EXPECT_EQ(block.count, 200);
    const auto ifs = IfOffsets(block);
    // 250 lie in the IF range, from 950 MHz up: the 200 the sweep met first are written.
    EXPECT_EQ(ifs.front(), 950000u);
    EXPECT_EQ(ifs.back(), 950000u + 199 * 4000u);
    EXPECT_TRUE(std::is_sorted(ifs.begin(), ifs.end()));
}

// The two identical V entries must give one record in the V pass. The H entry at the same
// frequency is not received in that pass.
TEST(ScanPass, RepeatedListEntriesOfOneCarrierAreFoundOnce) {
    // Multistream carriers appear once per stream in the lists.
    Satellite multistream{"Multi", 0, {MakeCarrier(11432, V), MakeCarrier(11432, V),
                                       MakeCarrier(11432, H)}};
    SimRig rig(ExactConfig(multistream));
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    rig.clock.AdvanceBy(6000);
    EXPECT_EQ(rig.PollOk().count, 1);
}

// Four error-free passes, covering both bands and both voltages, must recover every built-in
// carrier as a (downlink kHz, 0 for V or 1 for anything else) pair, with nothing extra.
TEST(ScanPass, TheBuiltinSatelliteIsFoundWholeByTheFourPasses) {
    SimulatedTunerConfig config;
    config.error = MeasurementError::None();
    config.dish.inputs[0] = BuiltinSatellite();
    SimRig rig(config);
    std::set<std::pair<std::int32_t, std::int32_t>> found;  // downlink kHz, polarisation index
    for (const std::int32_t band : {0, 1}) {
        for (const std::int32_t polarisation : {0, 1}) {
            ASSERT_EQ(rig.Start(polarisation, band), S_Ok);
            rig.clock.AdvanceBy(6000);
            const ScanResultBlock block = rig.PollOk();
            ASSERT_EQ(block.status, 5);
            for (const TransponderRecord& record : block.ValidRecords()) {
                // The LO follows the band: 9750 for band 0 and 10600 for band 1.
                found.emplace(DownlinkFrequencyKHz(kLnbUniversal, band == 1 ? 10600 : 9750,
                                                   record.ifOffsetKHz),
                              polarisation);
            }
        }
    }
    std::set<std::pair<std::int32_t, std::int32_t>> expected;
    for (const Carrier& carrier : BuiltinSatellite().carriers) {
        expected.emplace(carrier.frequencyKHz, carrier.polarization == V ? 0 : 1);
    }
    EXPECT_EQ(found, expected);
}

// Measurement error.

Satellite Spread() {
    Satellite satellite{"Spread", 0, {}};
    for (int i = 0; i < 30; ++i) {
        // Builds 30 carriers 38 MHz apart from 10750 MHz, V at even i and H at odd i, with the
        // rate rising by 1 Msym/s from 2 Msym/s. That gives 15 per polarisation, at low-band IF
        // 1000 + 38i MHz, all inside 950 to 2150.
        satellite.carriers.push_back(MakeCarrier(10750 + 38 * i, i % 2 ? H : V, 2000 + 1000 * i));
    }
    return satellite;
}

// Runs one band-0 pass and polls it four times 2 s apart. The last poll, at 8 s, comes after the 6
// s sweep has ended.
std::vector<ScanResultBlock> PollsOfOnePass(const MeasurementError& error, std::int32_t polarisation) {
    SimulatedTunerConfig config = ExactConfig(Spread());
    config.error = error;
    SimRig rig(config);
    EXPECT_EQ(rig.Start(polarisation, 0), S_Ok);
    std::vector<ScanResultBlock> polls;
    for (int i = 0; i < 4; ++i) {
        rig.clock.AdvanceBy(2000);
        polls.push_back(rig.PollOk());
    }
    return polls;
}

TEST(MeasurementError, IsBoundedAndStableWithinAPass) {
    // The assertions below bound the IF error at 300 kHz and the rate error at 3000 symbols/s. The
    // next test varies the last field (7 or 8) as the seed.
    const MeasurementError error{300, 3000, 7};
    const auto polls = PollsOfOnePass(error, 0);
    const ScanResultBlock& last = polls.back();
    ASSERT_EQ(last.status, 5);
    ASSERT_EQ(last.count, 15);
    const auto exact = PollsOfOnePass(MeasurementError::None(), 0).back();
    int differing = 0;
    // Records are paired by index with the exact pass, so the error must never reorder them. With
    // carriers 38 MHz apart and at most 300 kHz of error, it cannot.
    for (std::size_t i = 0; i < last.ValidCount(); ++i) {
        // Casting to a signed 64-bit type before subtracting keeps the difference from wrapping
        // when the measured value is the smaller one.
        const auto ifError = static_cast<std::int64_t>(last.records[i].ifOffsetKHz) -
                             exact.records[i].ifOffsetKHz;
        const auto rateError = static_cast<std::int64_t>(last.records[i].symbolRate) -
                               exact.records[i].symbolRate;
        EXPECT_LE(std::llabs(ifError), 300) << i;
        EXPECT_LE(std::llabs(rateError), 3000) << i;
        differing += (ifError != 0) + (rateError != 0);
        // Any earlier poll that already held record i must hold exactly the same record, so a
        // value once reported stays the same for the rest of the pass.
        for (const ScanResultBlock& earlier : polls) {
            if (i < earlier.ValidCount()) {
                EXPECT_EQ(earlier.records[i], last.records[i]) << i;
            }
        }
    }
    // At most 30 values can differ (15 records × 2 fields); requiring more than 20 shows the error
    // is applied to most of them.
    EXPECT_GT(differing, 20);  // the error is really there
}

TEST(MeasurementError, RepeatsForASeedAndVanishesWhenDisabled) {
    const auto a = PollsOfOnePass({300, 3000, 7}, 1).back();
    const auto b = PollsOfOnePass({300, 3000, 7}, 1).back();
    const auto other = PollsOfOnePass({300, 3000, 8}, 1).back();
    EXPECT_EQ(a.records, b.records);
    EXPECT_NE(a.records, other.records);

    const auto exact = PollsOfOnePass(MeasurementError::None(), 1).back();
    ASSERT_EQ(exact.count, 15);
    for (std::size_t i = 0; i < exact.ValidCount(); ++i) {
        // Record i of the exact H pass is carrier n = 2i + 1. For example, i = 0 gives IF 1038000
        // kHz and rate 3000000 symbols/s.
        const int n = 2 * static_cast<int>(i) + 1;  // the horizontal carriers
        EXPECT_EQ(exact.records[i].ifOffsetKHz, static_cast<std::uint32_t>(1000000 + 38000 * n));
        EXPECT_EQ(exact.records[i].symbolRate, static_cast<std::uint32_t>(2000000 + 1000000 * n));
    }
}

}  // namespace
}  // namespace veltra::sim::test
