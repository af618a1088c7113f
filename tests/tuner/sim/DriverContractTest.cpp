// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "scan/SetProbe.h"
#include "tuner/sim/SimRig.h"

namespace veltra::sim::test {
namespace {

using P = BlindScanProperties;
// This set is known to neither flavour, so any call on it must be refused as an unknown set.
const Guid kStrangerSet = Guid::FromString("{6A2E0670-28E4-11D0-A18C-00A0C9118956}");

// The satellite has a single vertical carrier at 10950 MHz, which is IF 1200000 kHz on the low
// band.
Satellite OneCarrier() { return {"Fixture", 100, {MakeCarrier(10950, Polarization::Vertical)}}; }

TEST(DriverContract, EachFlavourAnswersExactlyItsOwnProperties) {
    struct Case {
        DriverFlavour flavour;
        Guid set;
        std::uint32_t id;
        HResult expected;
        std::uint32_t support;
    };
    constexpr auto Usb = DriverFlavour::UsbCtrl;
    constexpr auto Pci = DriverFlavour::PciBda;
    const std::uint32_t getSet = kPropertySupportGet | kPropertySupportSet;
    // UsbCtrl answers only on the control set: id 1 is listed with no get or set support, id 9
    // takes both, and id 18 takes only set. PciBda answers only on the BDA set, with id 11 for get
    // and set and id 21 for set. An unknown id in the right set gives E_PropIdUnsupported, any
    // other set gives E_PropSetUnsupported, and a refused query writes 0.
    const Case cases[] = {
        {Usb, P::kCtrlSet, 1, S_Ok, 0},
        {Usb, P::kCtrlSet, 9, S_Ok, getSet},
        {Usb, P::kCtrlSet, 18, S_Ok, kPropertySupportSet},
        {Usb, P::kCtrlSet, 11, E_PropIdUnsupported, 0},
        {Usb, P::kCtrlSet, 0, E_PropIdUnsupported, 0},
        {Usb, P::kCtrlSet, 21, E_PropIdUnsupported, 0},
        {Usb, P::kBdaSet, 11, E_PropSetUnsupported, 0},
        {Usb, P::kBdaSet, 21, E_PropSetUnsupported, 0},
        {Usb, kStrangerSet, 9, E_PropSetUnsupported, 0},
        {Pci, P::kBdaSet, 11, S_Ok, getSet},
        {Pci, P::kBdaSet, 21, S_Ok, kPropertySupportSet},
        {Pci, P::kBdaSet, 9, E_PropIdUnsupported, 0},
        {Pci, P::kBdaSet, 1, E_PropIdUnsupported, 0},
        {Pci, P::kBdaSet, 18, E_PropIdUnsupported, 0},
        {Pci, P::kCtrlSet, 1, E_PropSetUnsupported, 0},
        {Pci, P::kCtrlSet, 9, E_PropSetUnsupported, 0},
        {Pci, kStrangerSet, 11, E_PropSetUnsupported, 0},
    };
    for (const Case& c : cases) {
        VirtualClock clock;
        // A fresh clock and tuner for each case keep one case's calls from affecting the next.
        SimulatedTuner tuner(clock, ExactConfig(OneCarrier(), c.flavour));
        // The preset is a value no case expects, so the check proves the query wrote the flags,
        // including 0 on refusal.
        std::uint32_t support = 0xFFFF;
        EXPECT_EQ(tuner.QuerySupported(c.set, c.id, &support), c.expected)
            << c.set.ToString() << " id " << c.id;
        EXPECT_EQ(support, c.support) << c.set.ToString() << " id " << c.id;
    }
}

TEST(DriverContract, TheProbeChoosesTheSetOfEachFlavour) {
    VirtualClock clock;
    SimulatedTuner usb(clock, ExactConfig(OneCarrier(), DriverFlavour::UsbCtrl));
    SimulatedTuner pci(clock, ExactConfig(OneCarrier(), DriverFlavour::PciBda));
    // The probe must tell the flavours apart from their answers alone: the USB tuner answers on
    // the control set and the PCI tuner does not.
    EXPECT_TRUE(UsesCtrlSet(&usb));
    EXPECT_FALSE(UsesCtrlSet(&pci));
}

TEST(DriverContract, ReadsAndWritesOutsideTheContractFail) {
    SimRig rig(ExactConfig(OneCarrier()));
    // A running pass on polarisation 0 and band 0 lets the final poll show that none of the
    // refused calls disturbed it.
    ASSERT_EQ(rig.Start(0, 0), S_Ok);
    // The fields are polarisation, lower kHz, upper kHz, command and band. Command 0 is a stop, so
    // accepting this block would end the pass.
    ScanCommandBlock::Bytes command = ScanCommandBlock{0, 950000, 2150000, 0, 0}.Encode();
    ScanResultBlock::Bytes result{};
    DiseqcCommandBlock::Bytes diseqc = DiseqcCommandBlock::CommittedSwitch(2, 0, 0).Encode();
    // The probe is only ever listed; DiSEqC is write-only; other ids and sets are unknown.
    EXPECT_TRUE(Failed(rig.tuner.Set(P::kCtrlSet, 1, command, command)));
    EXPECT_TRUE(Failed(rig.tuner.Get(P::kCtrlSet, 1, result, result, nullptr)));
    EXPECT_TRUE(Failed(rig.tuner.Get(P::kCtrlSet, 18, {}, diseqc, nullptr)));
    EXPECT_EQ(rig.tuner.Set(P::kCtrlSet, 10, command, command), E_PropIdUnsupported);
    EXPECT_EQ(rig.tuner.Get(P::kCtrlSet, 11, result, result, nullptr), E_PropIdUnsupported);
    EXPECT_EQ(rig.tuner.Set(P::kBdaSet, 11, command, command), E_PropSetUnsupported);
    EXPECT_EQ(rig.tuner.Get(P::kBdaSet, 11, result, result, nullptr), E_PropSetUnsupported);
    EXPECT_EQ(rig.tuner.Set(P::kBdaSet, 21, {}, diseqc), E_PropSetUnsupported);
    // None of them touched the switch or the running pass.
    EXPECT_EQ(rig.tuner.SelectedInput(), 0);
    // After 6000 ms the pass over this one carrier has finished. A count of 1 shows it ran to the
    // end undisturbed.
    rig.clock.AdvanceBy(6000);
    EXPECT_EQ(rig.PollOk().count, 1);
}

// The exact sizes are 20 bytes of instance and data for a scan command, 536 data bytes with an
// empty instance for DiSEqC, and 4008 bytes of each for a result. Every case misses by one byte,
// leaves a part empty or adds an instance, and must give E_InvalidArg.
TEST(DriverContract, BlocksMustHaveTheirExactSizes) {
    struct Case {
        CallKind kind;
        bool diseqc;
        std::size_t instanceSize;
        std::size_t dataSize;
    };
    const Case cases[] = {
        {CallKind::Set, false, 19, 20},  {CallKind::Set, false, 20, 19},
        {CallKind::Set, false, 20, 21},  {CallKind::Set, false, 0, 20},
        {CallKind::Set, false, 20, 0},   {CallKind::Set, true, 4, 536},
        {CallKind::Set, true, 0, 535},   {CallKind::Set, true, 0, 537},
        {CallKind::Set, true, 0, 0},     {CallKind::Get, false, 4008, 4007},
        {CallKind::Get, false, 4007, 4008}, {CallKind::Get, false, 0, 4008},
        {CallKind::Get, false, 4008, 4009},
    };
    for (const DriverFlavour flavour : {DriverFlavour::UsbCtrl, DriverFlavour::PciBda}) {
        SimRig rig(ExactConfig(OneCarrier(), flavour));
        ASSERT_EQ(rig.Start(0, 0), S_Ok);
        const FlavourIds ids = rig.Ids();
        for (const Case& c : cases) {
            std::vector<std::uint8_t> instance(c.instanceSize);
            std::vector<std::uint8_t> data(c.dataSize);
            // The stop is copied only when data has room for all 20 encoded bytes.
            if (!c.diseqc && c.dataSize >= 20) {  // a well-formed stop, only the size is wrong
                const auto stop = ScanCommandBlock{0, 950000, 2150000, 0, 0}.Encode();
                std::copy(stop.begin(), stop.end(), data.begin());
            }
            const std::uint32_t id = c.diseqc ? ids.diseqc : ids.scan;
            // Set sends instance and data. Get reads into data and passes no output for the
            // returned size.
            const HResult result = c.kind == CallKind::Set
                                       ? rig.tuner.Set(ids.set, id, instance, data)
                                       : rig.tuner.Get(ids.set, id, instance, data, nullptr);
            EXPECT_EQ(result, E_InvalidArg) << c.instanceSize << "/" << c.dataSize;
        }
        // The stops of the wrong size did not stop the pass.
        EXPECT_EQ(rig.PollOk().status, 1);
    }
}

TEST(DriverContract, StartsOutsideTheRulesAreRefused) {
    // Each block breaks one rule: polarisation, command and band must each be 0 or 1, and 950000
    // <= lower < upper <= 2150000 kHz. This includes an empty range (1500000..1500000) and a
    // reversed one.
    const ScanCommandBlock refused[] = {
        {0, 949999, 2150000, 1, 0}, {0, 950000, 2150001, 1, 0}, {0, 1500000, 1500000, 1, 0},
        {0, 1600000, 1500000, 1, 0}, {0, -1, 2150000, 1, 0},    {2, 950000, 2150000, 1, 0},
        {-1, 950000, 2150000, 1, 0}, {0, 950000, 2150000, 1, 2}, {0, 950000, 2150000, 1, -1},
        {0, 950000, 2150000, 3, 0},  {0, 950000, 2150000, -1, 0},
    };
    // One rig serves all the cases, so a start that was wrongly accepted would still show below as
    // a running pass.
    SimRig rig(ExactConfig(OneCarrier()));
    for (const ScanCommandBlock& block : refused) {
        EXPECT_EQ(rig.Send(block), E_InvalidArg) << block.polarisation << " " << block.lowerKHz
                                                 << ".." << block.upperKHz << " cmd "
                                                 << block.command << " band " << block.band;
    }
    EXPECT_FALSE(rig.tuner.InBlindScanStatus());
    EXPECT_EQ(rig.Poll().result, E_Unexpected);
    // The widest legal range is accepted.
    EXPECT_EQ(rig.Send({1, 950000, 2150000, 1, 1}), S_Ok);
}

TEST(DriverContract, AStopIsAcceptedInAnyStateButAPollNeedsAStart) {
    SimRig rig(ExactConfig(OneCarrier()));
    // A poll before any start has nothing to report, so it fails.
    EXPECT_EQ(rig.Poll().result, E_Unexpected);
    EXPECT_EQ(rig.Stop(), S_Ok);  // the tool stops at every window close, scan or not
    // Every field except the command is out of range, yet the stop is accepted, so a stop's other
    // fields are not checked.
    EXPECT_EQ(rig.Send({7, -5, 3, ScanCommandBlock::kStop, 9}), S_Ok);
    // Neither stop began a pass.
    EXPECT_EQ(rig.Poll().result, E_Unexpected);
    EXPECT_FALSE(rig.tuner.InBlindScanStatus());
}

TEST(DriverContract, BlocksCrossTheCallsAsTheirDocumentedBytes) {
    SimRig rig(ExactConfig(OneCarrier()));  // 10950 MHz V: IF 1200000 kHz on the low band
    // The block is built byte by byte rather than through Encode, so the driver's reading is
    // tested against the layout itself. The log below shows it decoded as a switch to input 0.
    const std::vector<std::uint8_t> diseqc = [] {
        std::vector<std::uint8_t> bytes(536, 0);
        bytes[0] = 1;
        bytes[16] = 0xE0, bytes[17] = 0x10, bytes[18] = 0x38, bytes[19] = 0xF0;  // input A
        bytes[144] = 4;
        return bytes;
    }();
    // The log check below proves these bytes decode as the block {0, 950000, 2150000, 1, 0}.
    const std::vector<std::uint8_t> start = {
        0x00, 0, 0, 0,  0xF0, 0x7E, 0x0E, 0x00,  0x70, 0xCE, 0x20, 0x00,  0x01, 0, 0, 0,
        0x00, 0, 0, 0};  // vertical, 950000..2150000 kHz, start, low band
    // The switch goes first so the pass runs on input 0, the input that holds the satellite.
    ASSERT_EQ(rig.tuner.Set(P::kCtrlSet, 18, {}, diseqc), S_Ok);
    ASSERT_EQ(rig.tuner.Set(P::kCtrlSet, 9, start, start), S_Ok);
    rig.clock.AdvanceBy(6000);

    // The buffer is preset to 0xAB so any byte the driver leaves unwritten would show.
    std::vector<std::uint8_t> block(4008, 0xAB);  // stale bytes must all be overwritten
    std::uint32_t returned = 0;
    // The whole 4008-byte block is reported as returned.
    ASSERT_EQ(rig.tuner.Get(P::kCtrlSet, 9, block, block, &returned), S_Ok);
    EXPECT_EQ(returned, 4008u);
    // An 8-byte header of count and status is followed by one 20-byte record. Every byte after
    // them must be zero.
    const std::vector<std::uint8_t> head(block.begin(), block.begin() + 28);
    const std::vector<std::uint8_t> expected = {
        1, 0, 0, 0,  5, 0, 0, 0,                 // count 1, finished
        0x80, 0x4F, 0x12, 0x00,                  // IF 1200000 kHz
        0xE0, 0x9D, 0xA3, 0x01,                  // 27500000 S/s
        0, 0, 0, 0,  0, 0, 0, 0,  2, 0, 0, 0};   // DVB-S (system 0), FEC 3/4 (2)
    EXPECT_EQ(head, expected);
    EXPECT_TRUE(std::all_of(block.begin() + 28, block.end(), [](auto b) { return b == 0; }));

    const auto log = rig.tuner.CallLog();
    // The log holds three calls: the switch, the start and the read. The start is logged with its
    // decoded command.
    ASSERT_EQ(log.size(), 3u);
    ASSERT_TRUE(log[0].diseqc.has_value());
    EXPECT_EQ(log[0].diseqc->CommittedInput(), 0);
    ASSERT_TRUE(log[1].command.has_value());
    EXPECT_EQ(*log[1].command, (ScanCommandBlock{0, 950000, 2150000, 1, 0}));
}

TEST(DriverContract, CallLogKeepsEveryCallInOrder) {
    // With PciBda, the control-set query below is refused, while every other call goes to the BDA
    // set.
    SimRig rig(ExactConfig(OneCarrier(), DriverFlavour::PciBda));
    std::uint32_t support = 0;
    rig.tuner.QuerySupported(P::kCtrlSet, 1, &support);
    // The input selection is logged as a BDA DiSEqC Set with an empty instance and 536 data bytes.
    rig.SelectInput(2);
    rig.Start(1, 1, 1000000, 2000000);
    // The clock stands at 2000 ms for both the poll and the stop, as their atMs fields record.
    rig.clock.AdvanceBy(2000);
    rig.Poll();
    rig.Stop();

    const auto log = rig.tuner.CallLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].kind, CallKind::QuerySupported);
    EXPECT_EQ(log[0].set, P::kCtrlSet);
    EXPECT_EQ(log[0].result, E_PropSetUnsupported);
    EXPECT_EQ(log[1].id, P::kBdaDiseqc);
    EXPECT_EQ(log[1].instanceSize, 0u);
    EXPECT_EQ(log[1].dataSize, 536u);
    EXPECT_EQ(log[1].diseqc->message[3], 0xF4);
    EXPECT_EQ(log[2].command, (ScanCommandBlock{1, 1000000, 2000000, 1, 1}));
    EXPECT_EQ(log[3].kind, CallKind::Get);
    EXPECT_EQ(log[3].instanceSize, 4008u);
    EXPECT_EQ(log[3].dataSize, 4008u);
    EXPECT_EQ(log[3].atMs, 2000);
    EXPECT_FALSE(log[3].command.has_value());
    // The stop repeats the start's polarisation, range and band, with command 0.
    EXPECT_EQ(log[4].command, (ScanCommandBlock{1, 1000000, 2000000, 0, 1}));
    EXPECT_EQ(log[4].atMs, 2000);
    // Only the refused query may fail; every other logged call must have succeeded.
    for (const CallRecord& call : log) {
        if (call.kind != CallKind::QuerySupported) {
            EXPECT_EQ(call.result, S_Ok);
        }
    }
    rig.tuner.ClearCallLog();
    EXPECT_TRUE(rig.tuner.CallLog().empty());
}

// Whatever arrives, the driver answers and stays usable.
TEST(DriverContract, ArbitraryCallsNeverBreakTheDriver) {
    // The seed is fixed, so a failing sequence repeats on every run.
    std::mt19937 random(12345);
    const Guid sets[] = {P::kCtrlSet, P::kBdaSet, kStrangerSet};
    // The sizes sit on and around each exact block size, plus empty, tiny and oversized ones.
    const std::size_t sizes[] = {0, 1, 4, 19, 20, 21, 536, 4007, 4008, 5000};
    for (const DriverFlavour flavour : {DriverFlavour::UsbCtrl, DriverFlavour::PciBda}) {
        SimRig rig(ExactConfig(OneCarrier(), flavour));
        for (int i = 0; i < 3000; ++i) {
            const Guid& set = sets[random() % 3];
            const auto id = static_cast<std::uint32_t>(random() % 24);
            std::vector<std::uint8_t> instance(sizes[random() % 10]);
            std::vector<std::uint8_t> data(sizes[random() % 10]);
            for (auto& b : instance) b = static_cast<std::uint8_t>(random());
            // Bytes of 0 to 3 make fields often come out as values like 0 or 1, which the
            // polarisation, command and band checks accept. This way some random commands get
            // through rather than all being refused.
            for (auto& b : data) b = static_cast<std::uint8_t>(random() % 4);  // small words
            switch (random() % 3) {
                case 0: rig.tuner.Set(set, id, instance, data); break;
                case 1: rig.tuner.Get(set, id, instance, data, nullptr); break;
                default: rig.tuner.QuerySupported(set, id, nullptr); break;
            }
            // Random waits under 500 ms move forward any pass that a stray start began.
            rig.clock.AdvanceBy(static_cast<std::int64_t>(random() % 500));
        }
        // Every call is logged, whatever its result.
        EXPECT_EQ(rig.tuner.CallLog().size(), 3000u);
        // After the barrage, a normal start must still be accepted and finish within 6000 ms.
        ASSERT_EQ(rig.Start(0, 0), S_Ok);
        rig.clock.AdvanceBy(6000);
        // Stray switch messages may have chosen an input without a satellite.
        const ScanResultBlock block = rig.PollOk();
        EXPECT_EQ(block.status, 5);
        EXPECT_EQ(block.count, rig.tuner.SelectedInput() == 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace veltra::sim::test
