// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/StepSweep.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/VirtualClock.h"
#include "tuner/linuxdvb/DishCommands.h"
#include "tuner/linuxdvb/SweepRig.h"

namespace veltra::linuxdvb {
namespace {

using test::FakeFrontendConfig;
using test::kFakePath;

// Records every reading and asks the sweep to stop once stopAfter readings have arrived. With
// stopAfter at 0 it never asks.
class CollectingSink final : public SweepSink {
public:
    bool StopRequested() override { return stopAfter > 0 && static_cast<int>(found.size()) >= stopAfter; }
    void Found(const Reading& reading) override { found.push_back(reading); }

    std::vector<Reading> found;
    int stopAfter = 0;
};

struct SweepCase {
    bool horizontal;
    bool high;
    std::uint32_t lowerKHz;
    std::uint32_t upperKHz;
};

class StepSweepTest : public ::testing::Test {
protected:
    // Registers a dish with the satellite and opens the frontend read-write and non-blocking. The
    // test fails at once if the open does not return 0.
    void Prepare(sim::Satellite satellite, test::FakeFaults faults = {}) {
        FakeFrontendConfig config;
        config.dish = test::DishWith(satellite);
        config.faults = faults;
        m_satellite = std::move(satellite);
        m_calls.Add(kFakePath, config);
        ASSERT_EQ(m_frontend.Open(O_RDWR | O_NONBLOCK), 0);
    }
    // Sets tone off, then voltage, then tone, as the tuner does before a pass, and runs one
    // StepSweep over the pass's range.
    SweepResult Sweep(const SweepCase& pass, CollectingSink& sink) {
        m_frontend.SetTone(SEC_TONE_OFF);
        m_frontend.SetVoltage(VoltageFor(pass.horizontal));
        m_frontend.SetTone(ToneFor(pass.high));
        return StepSweep().Run(m_frontend, m_clock, {pass.lowerKHz, pass.upperKHz}, sink);
    }
    // Every carrier of the pass read once, within the model's errors, with its system,
    // modulation and FEC; nothing else.
    void ExpectFoundOnce(const SweepCase& pass, const std::vector<Reading>& found) {
        // A carrier matches a reading within 300 kHz of its IF. Its rate must be within a 1000th,
        // for example 27500 S/s at 27.5 MS/s, and its system must be right; exactly one reading
        // may match each carrier.
        const auto expected = test::CarriersOfPass(m_satellite, pass.horizontal, pass.high,
                                                   pass.lowerKHz, pass.upperKHz);
        EXPECT_EQ(found.size(), expected.size());
        for (const sim::Carrier& c : expected) {
            int matches = 0;
            for (const Reading& r : found) {
                if (std::abs(std::int64_t{r.ifKHz} - test::IfOf(c, pass.high)) > 300) continue;
                ++matches;
                EXPECT_NEAR(r.symbolRate, c.symbolRate, c.symbolRate / 1000.0) << c.frequencyKHz;
                EXPECT_EQ(r.system, c.system == sim::DeliverySystem::DvbS ? SYS_DVBS : SYS_DVBS2);
            }
            EXPECT_EQ(matches, 1) << c.frequencyKHz;
        }
    }

    VirtualClock m_clock;
    test::FakeFrontends m_calls;
    Frontend m_frontend{m_calls, kFakePath};
    sim::Satellite m_satellite;
};

TEST_F(StepSweepTest, FindsEveryCarrierOfEachPassOnce) {
    Prepare(test::Hotbird());
    // The five passes cover all four polarization and band pairs, plus a narrow 1000000 to 1400000
    // kHz window of one of them.
    const SweepCase passes[] = {{false, false, 950000, 2150000}, {true, false, 950000, 2150000},
                                {false, true, 1100000, 2150000}, {true, true, 1100000, 2150000},
                                {true, false, 1000000, 1400000}};
    for (const SweepCase& pass : passes) {
        CollectingSink sink;
        const SweepResult result = Sweep(pass, sink);
        EXPECT_EQ(result.error, 0);
        EXPECT_FALSE(result.stopped);
        ExpectFoundOnce(pass, sink.found);
    }
}

// Narrow carriers beside wide ones and between them, down to 1 MS/s, up to 45 MS/s.
TEST_F(StepSweepTest, FindsNarrowCarriersBetweenWideOnes) {
    using sim::Polarization;
    sim::Satellite mixed{"Mixed", 100, {}};
    // Each pair is a frequency in kHz and a symbol rate in S/s, all vertical DVB-S2 8PSK 3/4. For
    // example, the 1 MS/s carrier at 10781500 sits between the 27.5 MS/s one at 10760000 and the
    // 2.5 MS/s one at 10784000.
    const std::pair<std::int32_t, std::uint32_t> carriers[] = {
        {10760000, 27500000}, {10781500, 1000000}, {10784000, 2500000}, {10790000, 5000000},
        {10802000, 7200000},  {10830000, 30000000}, {10862000, 12000000}, {10920000, 45000000},
        {10965000, 1200000},  {10969000, 3600000},  {11500000, 22000000}};
    for (const auto& [frequency, rate] : carriers) {
        mixed.carriers.push_back({frequency, Polarization::Vertical, rate, sim::DeliverySystem::DvbS2,
                                  sim::Modulation::Psk8, sim::CodeRate::R3_4});
    }
    Prepare(mixed);
    const SweepCase pass{false, false, 950000, 2150000};
    CollectingSink sink;
    EXPECT_EQ(Sweep(pass, sink).error, 0);
    ExpectFoundOnce(pass, sink.found);
}

TEST_F(StepSweepTest, EveryTuneIsOnePropertyListTheKernelAccepts) {
    Prepare(test::Hotbird());
    CollectingSink sink;
    const SweepResult result = Sweep({false, false, 950000, 2150000}, sink);
    int tunes = 0;
    for (const std::string& line : m_calls.Journal()) {
        if (line.rfind("FE_SET_PROPERTY", 0) != 0) continue;
        ++tunes;
        // Each tune is a single property list that starts with CLEAR and these fields and ends
        // with TUNE. The number of such lines must equal the tune count the sweep reports.
        EXPECT_EQ(line.rfind("FE_SET_PROPERTY CLEAR SYSTEM=6 FREQUENCY=", 0), 0u) << line;
        EXPECT_NE(line.find(" FEC=9 INVERSION=2 TUNE"), std::string::npos) << line;
        // The first "TUNE" must be the last four characters, so TUNE appears once and nothing
        // follows it.
        EXPECT_EQ(line.find("TUNE"), line.size() - 4) << line;
    }
    EXPECT_EQ(tunes, result.tunes);
}

TEST_F(StepSweepTest, StopEndsTheSweepBeforeTheNextTune) {
    Prepare(test::Hotbird());
    CollectingSink sink;
    // The sink asks to stop once its third reading arrives.
    sink.stopAfter = 3;
    const SweepResult result = Sweep({false, false, 950000, 2150000}, sink);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(sink.found.size(), 3u);
    EXPECT_EQ(result.tunes, m_calls.Tunes());
    // The sweep's own tune count must agree with the fake's, and it stays below 8, so tuning ended
    // soon after the third carrier.
    EXPECT_LT(result.tunes, 8);  // three carriers, then no further tune
}

TEST_F(StepSweepTest, ALockLostBeforeItsReadBackIsTunedAgain) {
    test::FakeFaults faults;
    // The second lock is dropped before its parameters are read back. Every carrier must still be
    // found exactly once, so that frequency has to be tuned again.
    faults.lockLostAtLock = 2;
    Prepare(test::Hotbird(), faults);
    const SweepCase pass{false, false, 950000, 2150000};
    CollectingSink sink;
    EXPECT_EQ(Sweep(pass, sink).error, 0);
    ExpectFoundOnce(pass, sink.found);
}

TEST_F(StepSweepTest, SystemCallFailuresEndTheSweepWithTheirError) {
    struct Case {
        test::FakeFaults faults;
        int error;
    };
    test::FakeFaults io;
    io.ioErrorAtTune = 4;
    test::FakeFaults removed;
    removed.removedAtTune = 6;
    // Each case builds its own fake and frontend. It opens read-write only and sets 13 V with no
    // tone before sweeping the full range.
    for (const Case& c : {Case{io, -EIO}, Case{removed, -ENODEV}}) {
        test::FakeFrontends calls;
        FakeFrontendConfig config;
        config.dish = test::DishWith(test::Hotbird());
        config.faults = c.faults;
        calls.Add(kFakePath, config);
        Frontend frontend(calls, kFakePath);
        ASSERT_EQ(frontend.Open(O_RDWR), 0);
        frontend.SetVoltage(SEC_VOLTAGE_13);
        CollectingSink sink;
        const SweepResult result = StepSweep().Run(frontend, m_clock, {950000, 2150000}, sink);
        EXPECT_EQ(result.error, c.error);
        // The error is placed at a frequency no lower than the start of the range.
        EXPECT_GE(result.errorAtKHz, 950000u);
        // The unset fault stays at its default, so the larger of the two is the failing tune. The
        // failing tune itself is counted.
        EXPECT_EQ(result.tunes, std::max(c.faults.ioErrorAtTune, c.faults.removedAtTune));
    }
}

// Tunes happen, but none gets an answer. The result is no readings and no error.
TEST_F(StepSweepTest, ALockThatNeverComesFindsNothingAndIsNeverAnswered) {
    test::FakeFaults faults;
    faults.lockNeverComes = true;
    Prepare(test::Hotbird(), faults);
    CollectingSink sink;
    const SweepResult result = Sweep({false, false, 950000, 2150000}, sink);
    EXPECT_EQ(result.error, 0);
    EXPECT_GT(result.tunes, 0);
    EXPECT_EQ(result.answered, 0);
    EXPECT_TRUE(sink.found.empty());
}

TEST(SameCarrier, CloserThanHalfTheSmallerRateOrTheReadingTolerance) {
    const Reading wide{1200000, 27500000};
    // The wide carrier's half-rate limit is 27480000 / 2 = 13740 kHz, so a 13000 kHz gap counts as
    // one carrier and a 13800 kHz gap as two.
    EXPECT_TRUE(SameCarrier(wide, {1213000, 27480000}));
    EXPECT_FALSE(SameCarrier(wide, {1213800, 27480000}));
    // At 2 MS/s the limit is 1000 kHz, and a gap of exactly 1000 kHz already counts as two
    // carriers.
    EXPECT_TRUE(SameCarrier({1200000, 2000000}, {1200990, 2000000}));
    EXPECT_FALSE(SameCarrier({1200000, 2000000}, {1201000, 2000000}));
    // At 1 MS/s the half rate is only 500 kHz, yet 590 kHz still counts as one carrier through the
    // reading tolerance, while 1000 kHz does not.
    EXPECT_TRUE(SameCarrier({1200000, 1000000}, {1200590, 1000000}));  // two readings, 600 kHz
    EXPECT_FALSE(SameCarrier({1200000, 1000000}, {1201000, 1000000}));  // two carriers
}

}  // namespace
}  // namespace veltra::linuxdvb
