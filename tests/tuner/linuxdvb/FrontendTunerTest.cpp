// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/FrontendTuner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "core/VirtualClock.h"
#include "scan/BlindScanProperties.h"
#include "scan/DiseqcCommandBlock.h"
#include "scan/Naming.h"
#include "scan/ScanResultBlock.h"
#include "tuner/linuxdvb/LinuxDvbPlatform.h"
#include "tuner/linuxdvb/StepSweep.h"
#include "tuner/sim/SimulatedTuner.h"
#include "tuner/linuxdvb/SweepRig.h"

namespace veltra::linuxdvb {
namespace {

using Ids = BlindScanProperties;
// The tuner is expected to put this exact name into every failure text, so the tests below search
// FailureText() for it.
constexpr const char* kName = "Fake DVB-S/S2 Demodulator (adapter 0, frontend 0)";

class FrontendTunerTest : public ::testing::Test {
protected:
    // Rebuilds the fake frontend and the tuner for each case. The old tuner is dropped first
    // because it holds a reference to *m_calls, which is replaced on the next line.
    void Make(test::FakeFaults faults = {}) {
        m_tuner.reset();
        m_calls = std::make_unique<test::FakeFrontends>();
        test::FakeFrontendConfig config;
        config.dish = test::DishWith(test::Hotbird());
        // Moves the satellite from input A to input B and leaves input A empty. A pass only finds
        // carriers once ChooseInput(2) has switched the dish to B.
        config.dish.inputs[1] = config.dish.inputs[0];
        config.dish.inputs[0].reset();  // the satellite is behind input B
        config.faults = faults;
        m_calls->Add(test::kFakePath, config);
        m_tuner = std::make_unique<FrontendTuner>(*m_calls, m_clock,
                                                  FrontendDevice{test::kFakePath, 0, 0, kName, 0},
                                                  std::make_unique<StepSweep>());
    }
    // Sends one scan command. The defaults are polarization 0, band 0 and the full 950000 to
    // 2150000 kHz range, so Command(kStart) alone starts a whole pass.
    HResult Command(std::int32_t command, int pol = 0, int band = 0,
                    std::int32_t lower = 950000, std::int32_t upper = 2150000) {
        // The same encoded block serves as both instance and data. The malformed-call table below
        // checks what happens when either one is short.
        const ScanCommandBlock block{pol, lower, upper, command, band};
        const auto bytes = block.Encode();
        return m_tuner->Set(Ids::kCtrlSet, Ids::kCtrlScan, bytes, bytes);
    }
    HResult ChooseInput(int input) {
        const auto bytes = DiseqcCommandBlock::CommittedSwitch(input, 0, 0).Encode();
        // DiSEqC goes with an empty instance. The "DiSEqC with an instance" case below shows that
        // an instance there is refused.
        return m_tuner->Set(Ids::kCtrlSet, Ids::kCtrlDiseqc, {}, bytes);
    }
    HResult Poll(ScanResultBlock& block) {
        // The bytes start zeroed and are decoded even when Get fails, so a refused poll yields an
        // empty block rather than stale data.
        ScanResultBlock::Bytes bytes{};
        const HResult hr = m_tuner->Get(Ids::kCtrlSet, Ids::kCtrlScan, bytes, bytes, nullptr);
        block = ScanResultBlock::Decode(bytes);
        return hr;
    }
    // The sweep runs on a clock thread that never waits: its end is the clock's quiet.
    void WaitForSweep() { ASSERT_TRUE(m_clock.WaitUntilQuiescent()); }

    VirtualClock m_clock;
    std::unique_ptr<test::FakeFrontends> m_calls;
    std::unique_ptr<FrontendTuner> m_tuner;
};

// Probe is reported with no support bits, while scan allows both get and set. An unknown set and
// an unknown id are refused with different errors, and neither a premature poll nor a start below
// 950000 kHz opens the frontend.
TEST_F(FrontendTunerTest, AnswersTheCtrlGroupAsAUsbTunerDoes) {
    Make();
    std::uint32_t support = 99;
    EXPECT_EQ(m_tuner->QuerySupported(Ids::kCtrlSet, Ids::kCtrlProbe, &support), S_Ok);
    EXPECT_EQ(support, 0u);
    EXPECT_EQ(m_tuner->QuerySupported(Ids::kCtrlSet, Ids::kCtrlScan, &support), S_Ok);
    EXPECT_EQ(support, kPropertySupportGet | kPropertySupportSet);
    EXPECT_EQ(m_tuner->QuerySupported(Ids::kBdaSet, Ids::kBdaScan, nullptr), E_PropSetUnsupported);
    EXPECT_EQ(m_tuner->QuerySupported(Ids::kCtrlSet, 5, nullptr), E_PropIdUnsupported);
    ScanResultBlock block;
    EXPECT_EQ(Poll(block), E_Unexpected);  // no pass yet
    EXPECT_EQ(Command(ScanCommandBlock::kStart, 0, 0, 900000, 2150000), E_InvalidArg);
    EXPECT_EQ(m_calls->OpenDescriptors(), 0);
}

// Both drivers of ours answer the property contract through one dispatcher: whatever the tool
// sends wrongly, the frontend refuses as the simulated USB tuner does, word for word.
TEST_F(FrontendTunerTest, AnswersEveryMalformedCallAsTheSimulatedUsbDriverDoes) {
    // Each malformed call goes to this tuner and to a default simulated tuner, and the two
    // HResults must match.
    Make();
    sim::SimulatedTuner simulated(m_clock, sim::SimulatedTunerConfig{});
    const auto start = ScanCommandBlock{0, 950000, 2150000, ScanCommandBlock::kStart, 0}.Encode();
    const auto badStart = ScanCommandBlock{0, 900000, 2150000, ScanCommandBlock::kStart, 0}.Encode();
    const auto badCommand = ScanCommandBlock{0, 950000, 2150000, 7, 0}.Encode();
    const auto stop = ScanCommandBlock{0, 0, 0, ScanCommandBlock::kStop, 0}.Encode();
    const auto diseqc = DiseqcCommandBlock::CommittedSwitch(1, 0, 0).Encode();
    // One byte shorter than a full command block.
    const std::span<const std::uint8_t> shortBlock(start.data(), start.size() - 1);
    struct Call {
        const char* label;
        // A plain function pointer, which the capture-free lambdas below convert to. This lets one
        // table drive both PropertySet implementations.
        HResult (*call)(PropertySet&, std::span<const std::uint8_t>, std::span<const std::uint8_t>);
        std::span<const std::uint8_t> instance;
        std::span<const std::uint8_t> data;
    };
    const Call calls[] = {
        {"BDA set", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kBdaSet, Ids::kBdaScan, i, d); }, start, start},
        {"unknown id", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kCtrlSet, 5, i, d); }, start, start},
        {"probe written", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kCtrlSet, Ids::kCtrlProbe, i, d); }, start, start},
        {"short instance", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kCtrlSet, Ids::kCtrlScan, i, d); }, shortBlock, start},
        {"short data", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kCtrlSet, Ids::kCtrlScan, i, d); }, start, shortBlock},
        {"unknown command", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kCtrlSet, Ids::kCtrlScan, i, d); }, badCommand, badCommand},
        {"start below the band", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kCtrlSet, Ids::kCtrlScan, i, d); }, badStart, badStart},
        {"stop before a start", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kCtrlSet, Ids::kCtrlScan, i, d); }, stop, stop},
        {"DiSEqC with an instance", [](PropertySet& p, auto i, auto d) { return p.Set(Ids::kCtrlSet, Ids::kCtrlDiseqc, i, d); }, diseqc, diseqc},
        {"short DiSEqC", [](PropertySet& p, auto, auto d) { return p.Set(Ids::kCtrlSet, Ids::kCtrlDiseqc, {}, d.first(d.size() - 1)); }, {}, diseqc},
    };
    // The frontend tuner and the simulated tuner get identical spans, so any difference comes from
    // the dispatcher's answers.
    for (const Call& c : calls) {
        EXPECT_EQ(c.call(*m_tuner, c.instance, c.data), c.call(simulated, c.instance, c.data)) << c.label;
    }
    struct Read {
        const char* label;
        Guid set;
        std::uint32_t id;
        std::size_t size;
    };
    const Read reads[] = {
        {"probe read", Ids::kCtrlSet, Ids::kCtrlProbe, ScanResultBlock::kSize},
        {"DiSEqC read", Ids::kCtrlSet, Ids::kCtrlDiseqc, ScanResultBlock::kSize},
        {"poll before a start", Ids::kCtrlSet, Ids::kCtrlScan, ScanResultBlock::kSize},
        {"short poll", Ids::kCtrlSet, Ids::kCtrlScan, ScanResultBlock::kSize - 1},
        {"BDA poll", Ids::kBdaSet, Ids::kBdaScan, ScanResultBlock::kSize},
    };
    for (const Read& r : reads) {
        // Both buffers are filled with 0xAB so that any byte written by a refused read shows up
        // when the two buffers are compared.
        std::vector<std::uint8_t> ours(r.size, 0xAB);
        std::vector<std::uint8_t> theirs(r.size, 0xAB);
        // 99 is a sentinel, so that a length left untouched by one side and written by the other
        // is caught.
        std::uint32_t ourLength = 99;
        std::uint32_t theirLength = 99;
        EXPECT_EQ(m_tuner->Get(r.set, r.id, ours, ours, &ourLength),
                  simulated.Get(r.set, r.id, theirs, theirs, &theirLength)) << r.label;
        EXPECT_EQ(ourLength, theirLength) << r.label;
        EXPECT_EQ(ours, theirs) << r.label;  // a refused read leaves the block as it was
        std::uint32_t ourSupport = 99;
        std::uint32_t theirSupport = 99;
        EXPECT_EQ(m_tuner->QuerySupported(r.set, r.id, &ourSupport),
                  simulated.QuerySupported(r.set, r.id, &theirSupport)) << r.label;
        EXPECT_EQ(ourSupport, theirSupport) << r.label;
    }
    // Every call above was refused before any open, so no descriptor was ever taken.
    EXPECT_EQ(m_calls->OpenDescriptors(), 0);  // nothing of it reached the frontend
}

TEST_F(FrontendTunerTest, APassSetsUpTheDishThenReportsWhatTheSweepFinds) {
    Make();
    // Input 2 reaches input B, where Make put the satellite.
    ASSERT_EQ(ChooseInput(2), S_Ok);  // "Diseqc B"
    ASSERT_EQ(Command(ScanCommandBlock::kStart, 1, 1, 1100000, 2150000), S_Ok);
    const auto journal = m_calls->Journal();
    // The first five journal lines are the dish setup, in this order: open read-write, tone off,
    // voltage, the DiSEqC command, then the tone on.
    const std::vector<std::string> dish(journal.begin(), journal.begin() + 5);
    EXPECT_EQ(dish, (std::vector<std::string>{"open /fake/dvb/adapter0/frontend0 rw", "FE_SET_TONE off",
                                              "FE_SET_VOLTAGE 18",
                                              "FE_DISEQC_SEND_MASTER_CMD E0 10 38 F7",
                                              "FE_SET_TONE on"}));
    WaitForSweep();
    ScanResultBlock block;
    ASSERT_EQ(Poll(block), S_Ok);
    // Only a second poll after the clock went quiet may report the pass as finished.
    EXPECT_FALSE(block.Finished());  // never at a pass's first poll
    ASSERT_EQ(Poll(block), S_Ok);
    EXPECT_TRUE(block.Finished());
    // The expected carriers are those of Hotbird on this polarization and band that fall inside
    // the pass's range.
    const auto expected = test::CarriersOfPass(test::Hotbird(), true, true, 1100000, 2150000);
    ASSERT_EQ(block.ValidCount(), expected.size());
    // 12130 MHz H: DVB-S2 8PSK 5/6 at 30 MS/s
    const int family = kFrontendFamily;
    const auto records = block.ValidRecords();
    const auto it = std::find_if(records.begin(), records.end(), [](const TransponderRecord& r) {
        // Picks the reading whose IF lies within 300 kHz of 1530000 kHz, which should be the
        // carrier named in the comment above.
        return r.ifOffsetKHz > 1529700 && r.ifOffsetKHz < 1530300;
    });
    ASSERT_NE(it, records.end());
    EXPECT_EQ(ModeText(family, *it), "DVBS2-8PSK ,FEC 5/6");
    EXPECT_NEAR(it->symbolRate, 30000000, 30000);
}

TEST_F(FrontendTunerTest, StopEndsThePassAndReturnToNormalReleasesTheFrontend) {
    Make();
    // Stop comes right after the start. The pass must still end and be reported as finished by the
    // second poll.
    ASSERT_EQ(Command(ScanCommandBlock::kStart), S_Ok);
    EXPECT_EQ(Command(ScanCommandBlock::kStop), S_Ok);
    WaitForSweep();
    ScanResultBlock block;
    ASSERT_EQ(Poll(block), S_Ok);
    ASSERT_EQ(Poll(block), S_Ok);
    EXPECT_TRUE(block.Finished());
    // Stop alone keeps the frontend open. Only kReturnToNormal, on the next line, releases it.
    EXPECT_EQ(m_calls->OpenDescriptors(), 1);  // kept between the passes of a scan
    EXPECT_EQ(Command(ScanCommandBlock::kReturnToNormal), S_Ok);
    const auto journal = m_calls->Journal();
    // The last three journal lines show the release order: tone off, then voltage off, then close.
    const std::vector<std::string> tail(journal.end() - 3, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"FE_SET_TONE off", "FE_SET_VOLTAGE off",
                                              "close /fake/dvb/adapter0/frontend0"}));
    EXPECT_EQ(m_calls->OpenDescriptors(), 0);
}

// The way out of a second Ctrl-C: no return to normal, but the dish loses its power, the tone
// goes off and the frontend is closed, while the pass is still sweeping; the tuner's own
// release later closes nothing twice.
TEST_F(FrontendTunerTest, ReleasingAtOnceSwitchesTheDishOffAndClosesTheFrontendMidPass) {
    Make();
    ASSERT_EQ(ChooseInput(1), S_Ok);
    ASSERT_EQ(Command(ScanCommandBlock::kStart, 1, 1), S_Ok);
    ASSERT_EQ(m_calls->OpenDescriptors(), 1);
    // Released while the sweep is still running on the clock thread, without any return to normal.
    ReleaseOpenFrontends();
    auto journal = m_calls->Journal();
    // Voltage off must come right after tone off and right before the close.
    const auto released = std::find(journal.begin(), journal.end(), "FE_SET_VOLTAGE off");
    ASSERT_NE(released, journal.end());
    EXPECT_EQ(*(released - 1), "FE_SET_TONE off");
    EXPECT_EQ(*(released + 1), "close /fake/dvb/adapter0/frontend0");
    EXPECT_EQ(m_calls->OpenDescriptors(), 0);
    WaitForSweep();
    // Destroying the tuner after the sweep has ended must not close the descriptor a second time,
    // so only one close line appears in the journal.
    m_tuner.reset();
    journal = m_calls->Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "close /fake/dvb/adapter0/frontend0"), 1);
}

TEST_F(FrontendTunerTest, AFrontendThatCannotBeOpenedRefusesTheStartAndSaysWhy) {
    struct Case {
        test::FakeFaults faults;
        const char* says;
    };
    test::FakeFaults busy;
    busy.busy = true;
    test::FakeFaults denied;
    denied.accessDenied = true;
    // A busy frontend and one refused for permissions must each fail the start. The text must name
    // the device and say why, pointing at the "video" group for the permission case.
    for (const Case& c : {Case{busy, "is busy"}, Case{denied, "\"video\" group"}}) {
        Make(c.faults);
        EXPECT_TRUE(Failed(Command(ScanCommandBlock::kStart)));
        const std::string text = m_tuner->FailureText();
        EXPECT_NE(text.find(kName), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

TEST_F(FrontendTunerTest, SweepFailuresFailThePollWithAClearReason) {
    struct Case {
        test::FakeFaults faults;
        const char* says;
    };
    test::FakeFaults io;
    // The fault fires at the third tune, and removal at the fifth. lockNeverComes produces no
    // error at all, yet the poll must still fail, saying no tune was answered.
    io.ioErrorAtTune = 3;
    test::FakeFaults removed;
    removed.removedAtTune = 5;
    test::FakeFaults silent;
    silent.lockNeverComes = true;
    const Case cases[] = {{io, "Input/output error"}, {removed, "is gone"}, {silent, "answered none"}};
    for (const Case& c : cases) {
        Make(c.faults);
        // The start itself succeeds in every case; the fault only shows up in the first poll after
        // the sweep has ended.
        ASSERT_EQ(Command(ScanCommandBlock::kStart), S_Ok);
        WaitForSweep();
        ScanResultBlock block;
        EXPECT_TRUE(Failed(Poll(block))) << c.says;
        const std::string text = m_tuner->FailureText();
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find(kName), std::string::npos) << text;
    }
}

TEST_F(FrontendTunerTest, ARemovedFrontendIsClosedAndCannotStartAgain) {
    test::FakeFaults removed;
    removed.removedAtTune = 5;
    Make(removed);
    ASSERT_EQ(Command(ScanCommandBlock::kStart), S_Ok);
    WaitForSweep();
    // After removal the tuner has closed its descriptor itself. A new start then fails, reporting
    // the system's "No such device" text.
    EXPECT_EQ(m_calls->OpenDescriptors(), 0);
    EXPECT_TRUE(Failed(Command(ScanCommandBlock::kStart)));
    EXPECT_NE(m_tuner->FailureText().find("No such device"), std::string::npos)
        << m_tuner->FailureText();
}

}  // namespace
}  // namespace veltra::linuxdvb
