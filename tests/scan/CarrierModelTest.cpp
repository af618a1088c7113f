// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scan/CarrierMode.h"
#include "scan/Lnb.h"
#include "scan/CarrierRow.h"
#include "scan/ScanCarriers.h"
#include "scan/ScanHarness.h"
#include "scan/ScriptedDriver.h"
#include "tuner/driver/RecordEncoder.h"

namespace veltra::test {
namespace {

using S = DeliverySystem;
using M = Modulation;
using R = CodeRate;

// Family numbers handed to the decoders, one per naming group: the naming tests put 8 in the
// Combined group and 10 in the Extended one, and the tables below read 20 the basic way.
constexpr int kCombinedFamily = 8;
constexpr int kExtendedFamily = 10;
constexpr int kBasicFamily = 20;

// Each group's codes, including those whose names leave parts unknown.
TEST(CarrierMode, DecodesEachGroupsCodesThroughItsNames) {
    struct Case {
        int family;
        TransponderRecord record;
        CarrierMode mode;
    };
    // Records read {IF offset, symbol rate, modcod, system, DVB-S FEC}. The combined family
    // decodes from the modcod alone, so 5 gives DVB-S2 QPSK 3/5 and 50 gives DVB-S QPSK 7/8. The
    // extended family takes the modcod when the system is 1 and the FEC field when it is 0. The
    // basic family reads system 1 with the FEC and system 3 with the modcod, and system 7 names
    // nothing. Family 99 leaves every part Unknown whatever the codes.
    const Case cases[] = {
        {kCombinedFamily, {0, 0, 5, 0, 0}, {S::DvbS2, M::Qpsk, R::R3_5}},
        {kCombinedFamily, {0, 0, 7, 0, 0}, {S::DvbS2, M::Qpsk, R::R3_4}},
        {kCombinedFamily, {0, 0, 12, 0, 0}, {S::DvbS2, M::Psk8, R::R3_5}},
        {kCombinedFamily, {0, 0, 50, 0, 0}, {S::DvbS, M::Qpsk, R::R7_8}},
        {kCombinedFamily, {0, 0, 44, 0, 0}, {S::DvbS, M::Qpsk, R::R6_7}},     // DTV
        {kCombinedFamily, {0, 0, 0, 0, 0}, {S::DvbS2, M::Unknown, R::Unknown}},
        {kCombinedFamily, {0, 0, 45, 0, 0}, {S::DvbS, M::Qpsk, R::Unknown}},
        {kCombinedFamily, {0, 0, 3, 0, 0}, {S::Unknown, M::Unknown, R::Unknown}},  // "NULL"
        {kExtendedFamily, {0, 0, 18, 1, 0}, {S::DvbS2, M::Apsk16, R::R2_3}},
        {kExtendedFamily, {0, 0, 28, 1, 0}, {S::DvbS2, M::Apsk32, R::R9_10}},
        {kExtendedFamily, {0, 0, 29, 1, 0}, {S::DvbS2, M::Unknown, R::Unknown}},  // "UNKNOW"
        {kExtendedFamily, {0, 0, 0, 1, 0}, {S::DvbS2, M::Unknown, R::Unknown}},   // dummy frame
        {kExtendedFamily, {0, 0, 0, 0, 5}, {S::DvbS, M::Qpsk, R::R6_7}},
        {kExtendedFamily, {0, 0, 0, 0, 8}, {S::DvbS, M::Qpsk, R::Unknown}},
        {kBasicFamily, {0, 0, 0, 1, 1}, {S::DvbS, M::Qpsk, R::R1_2}},
        {kBasicFamily, {0, 0, 0, 1, 0}, {S::DvbS, M::Qpsk, R::Unknown}},
        {kBasicFamily, {0, 0, 12, 3, 0}, {S::DvbS2, M::Psk8, R::R3_5}},
        {kBasicFamily, {0, 0, 0, 3, 0}, {S::DvbS2, M::Qpsk, R::Unknown}},
        {kBasicFamily, {0, 0, 0, 7, 0}, {S::Unknown, M::Unknown, R::Unknown}},
        {99, {0, 0, 5, 1, 0}, {S::Unknown, M::Unknown, R::Unknown}},  // no naming group
    };
    // Streams the family and the three code fields on failure, so a wrong row in the table can be
    // told apart from the others.
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeCarrierMode(c.family, c.record), c.mode)
            << "family " << c.family << " modcod " << c.record.modcod << " system "
            << c.record.system << " fec " << c.record.dvbsFec;
    }
}

// What a driver of each group reports for a carrier reads back as that carrier, wherever the
// group's codes can name it: every DVB-S rate the groups share, every QPSK and 8PSK MODCOD.
TEST(CarrierMode, EveryCarrierEachGroupCanNameDecodesToItself) {
    // Pairs the simulated driver's record dialect with the family number whose decoder must read
    // that dialect's records.
    struct Dialect {
        driver::RecordDialect dialect;
        int family;
    };
    // A carrier in the driver's own enums, next to the mode the scan side must decode from the
    // record the driver builds for it.
    struct Sent {
        driver::DeliverySystem system;
        driver::Modulation modulation;
        driver::CodeRate rate;
        CarrierMode mode;
    };
    using SR = driver::CodeRate;
    using SM = driver::Modulation;
    constexpr auto kS = driver::DeliverySystem::DvbS;
    constexpr auto kS2 = driver::DeliverySystem::DvbS2;
    // The same list runs through all three dialects, so each entry must be one that every group
    // can name; it has no APSK entries.
    const Sent sent[] = {
        {kS, SM::Qpsk, SR::R1_2, {S::DvbS, M::Qpsk, R::R1_2}},
        {kS, SM::Qpsk, SR::R2_3, {S::DvbS, M::Qpsk, R::R2_3}},
        {kS, SM::Qpsk, SR::R3_4, {S::DvbS, M::Qpsk, R::R3_4}},
        {kS, SM::Qpsk, SR::R5_6, {S::DvbS, M::Qpsk, R::R5_6}},
        {kS, SM::Qpsk, SR::R7_8, {S::DvbS, M::Qpsk, R::R7_8}},
        {kS2, SM::Qpsk, SR::R1_2, {S::DvbS2, M::Qpsk, R::R1_2}},
        {kS2, SM::Qpsk, SR::R3_5, {S::DvbS2, M::Qpsk, R::R3_5}},
        {kS2, SM::Qpsk, SR::R2_3, {S::DvbS2, M::Qpsk, R::R2_3}},
        {kS2, SM::Qpsk, SR::R3_4, {S::DvbS2, M::Qpsk, R::R3_4}},
        {kS2, SM::Qpsk, SR::R4_5, {S::DvbS2, M::Qpsk, R::R4_5}},
        {kS2, SM::Qpsk, SR::R5_6, {S::DvbS2, M::Qpsk, R::R5_6}},
        {kS2, SM::Qpsk, SR::R8_9, {S::DvbS2, M::Qpsk, R::R8_9}},
        {kS2, SM::Qpsk, SR::R9_10, {S::DvbS2, M::Qpsk, R::R9_10}},
        {kS2, SM::Psk8, SR::R3_5, {S::DvbS2, M::Psk8, R::R3_5}},
        {kS2, SM::Psk8, SR::R2_3, {S::DvbS2, M::Psk8, R::R2_3}},
        {kS2, SM::Psk8, SR::R3_4, {S::DvbS2, M::Psk8, R::R3_4}},
        {kS2, SM::Psk8, SR::R5_6, {S::DvbS2, M::Psk8, R::R5_6}},
        {kS2, SM::Psk8, SR::R8_9, {S::DvbS2, M::Psk8, R::R8_9}},
        {kS2, SM::Psk8, SR::R9_10, {S::DvbS2, M::Psk8, R::R9_10}},
    };
    const Dialect dialects[] = {{driver::RecordDialect::Combined, kCombinedFamily},
                                {driver::RecordDialect::Extended, kExtendedFamily},
                                {driver::RecordDialect::Basic, kBasicFamily}};
    // Every dialect is crossed with every carrier: 3 × 19 = 57 round trips.
    for (const Dialect& d : dialects) {
        for (const Sent& s : sent) {
            // Only system, modulation and rate change between carriers; the other fields stay
            // fixed for all of them.
            const driver::Carrier carrier{0, driver::Polarization::Vertical, 27500000, s.system, s.modulation, s.rate};
            const TransponderRecord record = driver::EncodeRecord(d.dialect, carrier, 1000000, 27500000);
            // The rate is cast to int for the failure message, since a scoped enum does not stream
            // on its own.
            EXPECT_EQ(DecodeCarrierMode(d.family, record), s.mode)
                << "family " << d.family << " rate " << static_cast<int>(s.rate);
        }
    }
}

TEST(FoundCarrier, DownlinkAndPolarisationFollowTheLnbType) {
    // The Ku types add the IF to the oscillator. For example, 9750 MHz with 994000 kHz gives
    // 9750000 + 994000 = 10744000 kHz, and 10600 MHz with 1588000 kHz gives 12188000 kHz.
    EXPECT_EQ(DownlinkFrequencyKHz(kLnbUniversal, 9750, 994000), 10744000);
    EXPECT_EQ(DownlinkFrequencyKHz(kLnbUniversal, 10600, 1588000), 12188000);
    EXPECT_EQ(DownlinkFrequencyKHz(kLnbCircular, 10750, 977000), 11727000);
    // The C-band type subtracts: 5150000 − 1230000 = 3920000 kHz.
    EXPECT_EQ(DownlinkFrequencyKHz(kLnbCBand, 5150, 1230000), 3920000);
    // Pass 0 is vertical and pass 1 horizontal for the linear types, and right-hand and left-hand
    // circular for the circular type.
    EXPECT_EQ(PolarisationOfPass(kLnbUniversal, 0), CarrierPolarisation::Vertical);
    EXPECT_EQ(PolarisationOfPass(kLnbUniversal, 1), CarrierPolarisation::Horizontal);
    EXPECT_EQ(PolarisationOfPass(kLnbCBand, 1), CarrierPolarisation::Horizontal);
    EXPECT_EQ(PolarisationOfPass(kLnbCircular, 0), CarrierPolarisation::CircularRight);
    EXPECT_EQ(PolarisationOfPass(kLnbCircular, 1), CarrierPolarisation::CircularLeft);
    // The combined family's rate is scaled by 1000 (27500 becomes 27500000 sps); the extended
    // family's rate is already in sps and passes through.
    EXPECT_EQ(SymbolRateSps(kCombinedFamily, 27500), 27500000u);
    EXPECT_EQ(SymbolRateSps(kExtendedFamily, 27500000), 27500000u);
}

// Builds a FoundCarrier from the four fields the distinct-carrier test sets; the rest keep what a
// default-constructed FoundCarrier gives them.
FoundCarrier At(std::int64_t frequencyKHz, std::uint64_t symbolRate, CarrierPolarisation pol, int pass) {
    FoundCarrier c;
    c.frequencyKHz = frequencyKHz;
    c.symbolRate = symbolRate;
    c.polarisation = pol;
    c.pass = pass;
    return c;
}

// Renders each carrier as frequency/polarisation-as-int/pass, so a comparison shows both the order
// and which pass's measurement was kept. In the expectations, Vertical prints as 1 and Horizontal
// as 0.
std::vector<std::string> Keys(const std::vector<FoundCarrier>& carriers) {
    std::vector<std::string> keys;
    for (const FoundCarrier& c : carriers) {
        keys.push_back(std::to_string(c.frequencyKHz) + "/" + std::to_string(static_cast<int>(c.polarisation)) + "/" + std::to_string(c.pass));
    }
    return keys;
}

TEST(DistinctCarriers, OneEntryPerCarrierSortedByFrequencyThenPolarisation) {
    using P = CarrierPolarisation;
    const std::vector<FoundCarrier> found = {
        At(11600000, 27500000, P::Vertical, 0),
        At(11623000, 27500000, P::Horizontal, 1),
        At(11600000, 27500000, P::Horizontal, 1),    // same frequency, other polarisation
        At(11600400, 27500000, P::Vertical, 2),      // the first one again, measured 400 kHz off
        At(11613750, 27500000, P::Vertical, 2),      // exactly half the rate away: another carrier
        At(11623100, 2000000, P::Horizontal, 3),     // 100 kHz from the second: the same
        At(11625000, 2000000, P::Horizontal, 3),     // 2 MHz from it: within half its rate but
                                                     // not half this one's, so another carrier
        At(10700000, 22000000, P::Vertical, 3),
    };
    // Of each group of matching measurements, the first in the input is kept: 11600000 from pass 0
    // rather than 11600400 from pass 2, and 11623000 from pass 1 rather than 11623100. At 11600000
    // the horizontal entry (0) sorts before the vertical one (1). 11613750 lies exactly 13750 kHz
    // from 11600000, which is half of 27.5 Msps, and stays separate, so a distance of exactly half
    // the rate counts as a different carrier.
    EXPECT_EQ(Keys(DistinctCarriers(found)),
              (std::vector<std::string>{"10700000/1/3", "11600000/0/1", "11600000/1/0",
                                        "11613750/1/2", "11623000/0/1", "11625000/0/3"}));
}

TEST(ScanCarriers, FourPassScanCollectsEveryPassAndStartClearsThem) {
    auto driver = std::make_shared<ScriptedDriver>();
    // Passes are served in the order added: four for the ALL scan, with pass 2 finding nothing,
    // and the fifth for the second Start below.
    driver->AddFinishedPass(2, 1100000);
    driver->AddFinishedPass(1, 1300000);
    driver->AddFinishedPass(0);
    driver->AddFinishedPass(1, 1500000);
    driver->AddFinishedPass(1, 1200000);
    ScanHarness h(driver, kCombinedFamily);
    // Configure(2, 2) yields four passes, as checked just below. In the keys, pass 1 comes out
    // horizontal on the low band and pass 3 horizontal on the high band.
    h.Configure(2, 2);
    h.Start();
    h.RunToEnd();
    const auto all = h.dialog.m_carriers.All();
    EXPECT_EQ(h.dialog.m_carriers.PassCount(), 4);
    // Downlinks follow from the scripted offsets: on the low band 9750000 + 1100000 = 10850000 and
    // 9750000 + 1300000 = 11050000 kHz, and on the high band 10600000 + 1500000 = 12100000 kHz.
    // Pass 0's second carrier lands 1000 kHz above its first.
    EXPECT_EQ(Keys(all), (std::vector<std::string>{"10850000/1/0", "10851000/1/0", "11050000/0/1",
                                                   "12100000/0/3"}));
    // The fourth entry keeps its raw record too: modcod 48, which the combined family decodes as
    // DVB-S QPSK 3/4, with the rate scaled to sps.
    EXPECT_EQ(all[3].band, 1);
    EXPECT_EQ(all[3].symbolRate, 27500000u);
    EXPECT_EQ(all[3].mode, (CarrierMode{S::DvbS, M::Qpsk, R::R3_4}));
    EXPECT_EQ(all[3].record.modcod, 48u);

    // A second Start on the low band alone drops the earlier four passes; only the fifth scripted
    // pass's carrier remains, at 9750000 + 1200000 = 10950000 kHz.
    h.Configure(0, 0);
    h.Start();
    h.RunToEnd();
    EXPECT_EQ(Keys(h.dialog.m_carriers.All()), (std::vector<std::string>{"10950000/1/0"}));
}

// Within a pass a record is the same carrier as another exactly when its row would read the
// same MHz, also where a driver's offset wraps the 32-bit downlink (the list reads it unsigned):
// -1000100 and -1000900 kHz read as 4293967 and 4293966 MHz, two rows, two carriers.
TEST(ScanCarriers, WithinAPassTheListedMHzDecidesWhatIsNew) {
    ScanCarriers carriers;
    const PassInfo pass{8, 0, 0, 0, 0};
    TransponderRecord a{}, b{}, c{};
    // Casting a negative kHz offset wraps it modulo 2^32: 4294967296 − 1000100 = 4293967196 kHz,
    // which the list shows as 4293967 MHz.
    a.ifOffsetKHz = static_cast<std::uint32_t>(-1000100);
    b.ifOffsetKHz = static_cast<std::uint32_t>(-1000900);
    // c lies 200 kHz from a but 600 kHz from b, so the MHz text, not the distance, makes it b's
    // duplicate.
    c.ifOffsetKHz = static_cast<std::uint32_t>(-1000300);  // reads as b's 4293966 MHz
    const TransponderRecord records[] = {a, b, c};
    // EndPass returns only the records new to the pass: a and b, with c merged into b.
    EXPECT_EQ(carriers.EndPass(pass, records, true).size(), 2u);
}

TEST(ScanCarriers, StoppedScanKeepsWhatItsPassesFound) {
    auto driver = std::make_shared<ScriptedDriver>();
    // Pass 0 finishes at once; the next pass keeps reporting one carrier at 1300000 kHz offset
    // with status 1.
    driver->AddFinishedPass(2);
    ScanResultBlock running;
    running.count = 1;
    running.status = 1;
    running.records[0] = {1300000, 27500, 48, 0, 0};
    driver->AddPass({running});  // never finishes on its own
    ScanHarness h(driver, kCombinedFamily);
    h.Configure(2, 2);
    h.Start();
    // Runs until the simulated clock reaches 6500 ms. By then a poll has seen the running pass's
    // carrier, which the expected keys include as 11050000 horizontal in pass 1.
    ASSERT_TRUE(h.form.RunUntil([&] { return h.clock.NowMs() >= 2000 + 500 + 4000; }));
    h.form.Click(ids::kStop);
    h.RunToEnd();
    // Stop keeps the carriers of both the finished and the cut pass.
    EXPECT_EQ(Keys(h.dialog.m_carriers.All()),
              (std::vector<std::string>{"10750000/1/0", "10751000/1/0", "11050000/0/1"}));
}

// What a view hears of a scan, in order: the Start's clear, each pass begun, each carrier the
// list gains with its row, each pass ended. A carrier found again by the other band half is
// counted, not listed again.
class EventLog final : public CarrierEvents {
public:
    void OnCleared() override { lines.push_back("clear"); }
    void OnPassBegun(const PassInfo& pass, int number) override {
        lines.push_back("begin " + std::to_string(number) + " band " + std::to_string(pass.band));
    }
    // Logs the carrier's downlink with the row and index the model passes along.
    void OnCarrierListed(const ScanCarrier& c, int row, int index) override {
        lines.push_back("list " + std::to_string(c.carrier.frequencyKHz) + " row " +
                        std::to_string(row) + " #" + std::to_string(index));
    }
    void OnPassEnded(int number, bool completed) override {
        lines.push_back("end " + std::to_string(number) + (completed ? " whole" : " cut"));
    }
    std::vector<std::string> lines;
};

TEST(ScanCarriers, ViewsHearEveryChangeAndTheListIsRenderedFromTheModel) {
    auto driver = std::make_shared<ScriptedDriver>();
    ScanResultBlock first, second;
    first.count = 2;
    first.status = 5;
    first.records[0] = {1900000, 27500, 48, 0, 0};  // 11650
    first.records[1] = {1100000, 22000, 12, 0, 0};
    second.count = 1;
    second.status = 5;
    second.records[0] = {1050000, 27500, 48, 0, 0};  // 11650, the first pass's 11650 again
    ScanResultBlock none;
    none.status = 1;
    // Each pass first answers a poll with an empty block, then with its carriers.
    driver->AddPass({none, first});
    driver->AddPass({none, second});
    ScanHarness h(driver, kCombinedFamily);
    EventLog log;
    h.dialog.m_carriers.Subscribe(&log);
    // Vertical with band ALL gives two passes, band 0 then band 1. The downlinks imply oscillators
    // of 9750 and 10600 MHz: 9750000 + 1900000 and 10600000 + 1050000 both give 11650000 kHz.
    h.Configure(0, 2, 0, "10700", "12750");
    h.Start();
    h.RunToEnd();
    h.dialog.m_carriers.Unsubscribe(&log);
    // The second pass's 11650 MHz is a repeat, so pass 1 logs no list line; it only raises the
    // count checked below.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"clear", "begin 0 band 0", "list 11650000 row 0 #0",
                                                   "list 10850000 row 1 #1", "end 0 whole",
                                                   "begin 1 band 1", "end 1 whole"}));
    const auto carriers = h.dialog.m_carriers.Carriers();
    ASSERT_EQ(carriers.size(), 2u);
    EXPECT_EQ(carriers[0].timesFound, 2);
    EXPECT_EQ(carriers[1].timesFound, 1);
    const auto listed = h.dialog.m_carriers.Listed();
    ASSERT_EQ(listed.size(), 2u);
    // Each cell of the form's list must be the text CarrierRowOf makes from the model's listed
    // carrier in that row.
    for (int row = 0; row < 2; ++row) {
        const CarrierRow texts = CarrierRowOf(listed[static_cast<std::size_t>(row)]);
        for (int column = 0; column < kCarrierColumns; ++column)
            EXPECT_EQ(h.form.ListCell(ids::kList, row, column), texts[static_cast<std::size_t>(column)]);
    }
}

// A poll lists a new carrier at its record's slot in the driver's block, so a later carrier
// reported in front of earlier ones takes their place and they move down.
TEST(ScanCarriers, APollListsEachNewCarrierAtItsSlot) {
    ScanCarriers carriers;
    // With a 9750 MHz oscillator, a lies at 9750000 + 1300000 = 11050000 kHz and b at 10850000
    // kHz.
    const PassInfo pass{8, 0, 9750, 0, 0};
    carriers.BeginPass(pass);
    TransponderRecord a{1300000, 27500, 48, 0, 0}, b{1100000, 27500, 48, 0, 0};
    const TransponderRecord firstPoll[] = {a};
    const TransponderRecord secondPoll[] = {b, a};
    carriers.Poll(firstPoll);
    // b comes first in the second block, so it takes row 0 and a moves from row 0 to row 1.
    carriers.Poll(secondPoll);
    carriers.Poll(secondPoll);  // nothing new
    const auto listed = carriers.Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].frequencyKHz, 10850000);
    EXPECT_EQ(listed[1].frequencyKHz, 11050000);
    EXPECT_EQ(carriers.Carriers()[0].timesFound, 1);  // polls of one pass count once
    // The pass's end keeps both once, in the driver's order, for the channel lines.
    const auto fresh = carriers.EndPass(pass, secondPoll, true);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].ifOffsetKHz, 1100000u);
    // EndPass counts the pass and leaves no pass running.
    EXPECT_EQ(carriers.PassCount(), 1);
    EXPECT_FALSE(carriers.RunningPass());
}

}  // namespace
}  // namespace veltra::test
