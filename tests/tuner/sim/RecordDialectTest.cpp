// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scan/Naming.h"
#include "tuner/driver/RecordEncoder.h"
#include "tuner/sim/SimRig.h"

namespace veltra::sim::test {
namespace {

constexpr auto S1 = DeliverySystem::DvbS;
constexpr auto S2 = DeliverySystem::DvbS2;

// A family of each naming group, as the tool would detect it.
constexpr int kCombinedFamily = 27;
constexpr int kExtendedFamily = 10;
constexpr int kBasicFamily = 20;

TEST(RecordDialect, EachGroupReadsTheRecordsOfItsDialectThroughThePoll) {
    // The carriers cover both delivery systems, at IF 1200000 and 1450000 kHz on the low band.
    const Satellite satellite{"Two", 0,
                              {MakeCarrier(10950, Polarization::Vertical, 27500, S1,
                                           Modulation::Qpsk, CodeRate::R3_4),
                               MakeCarrier(11200, Polarization::Vertical, 30000, S2,
                                           Modulation::Psk8, CodeRate::R2_3)}};
    struct Case {
        RecordDialect dialect;
        int family;
        std::uint32_t symbolRate;  // of the first record
    };
    // The combined dialect gives symbol rates in kS/s and the others in S/s, so the first record
    // reads 27500 or 27500000.
    for (const Case c : {Case{RecordDialect::Combined, kCombinedFamily, 27500},
                         Case{RecordDialect::Extended, kExtendedFamily, 27500000},
                         Case{RecordDialect::Basic, kBasicFamily, 27500000}}) {
        // Every case uses UsbCtrl, so only the record encoding differs between them.
        SimRig rig(ExactConfig(satellite, DriverFlavour::UsbCtrl, c.dialect));
        ASSERT_EQ(rig.Start(0, 0), S_Ok);
        // 6000 ms lets the pass find both carriers.
        rig.clock.AdvanceBy(6000);
        const ScanResultBlock block = rig.PollOk();
        ASSERT_EQ(block.count, 2);
        EXPECT_EQ(ModeText(c.family, block.records[0]), "DVBS1-QPSK ,FEC 3/4") << c.family;
        EXPECT_EQ(ModeText(c.family, block.records[1]), "DVBS2-8PSK ,FEC 2/3") << c.family;
        EXPECT_EQ(block.records[0].symbolRate, c.symbolRate) << c.family;
        // SymbolRateText gives the same text for either unit.
        EXPECT_EQ(SymbolRateText(block.records[1].symbolRate), "30000") << c.family;
    }
}

// Every row: one carrier, and the text each group's tables give for its record.
TEST(RecordDialect, CodesMatchTheNameTablesOfEveryGroup) {
    struct Case {
        DeliverySystem system;
        Modulation modulation;
        CodeRate fec;
        const char* combined;
        const char* extended;
        const char* basic;
    };
    // Reading across the rows: combined has no name for 4/5, 6/7, 8/9, 1/4 or any APSK. Extended
    // names all of those but gives a bare "UNKNOW" for 8PSK 1/2, 16QAM and auto codes. Basic loses
    // DVB-S 8/9 and every APSK, and its unknown text keeps a QPSK label with no space before the
    // comma.
    const Case cases[] = {
        {S1, Modulation::Qpsk, CodeRate::R1_2, "DVBS1-QPSK ,FEC 1/2", "DVBS1-QPSK ,FEC 1/2", "DVBS1-QPSK ,FEC 1/2"},
        {S1, Modulation::Qpsk, CodeRate::R2_3, "DVBS1-QPSK ,FEC 2/3", "DVBS1-QPSK ,FEC 2/3", "DVBS1-QPSK ,FEC 2/3"},
        {S1, Modulation::Qpsk, CodeRate::R4_5, "DVBS1-UNKNOW", "DVBS1-QPSK ,FEC 4/5", "DVBS1-QPSK ,FEC 4/5"},
        {S1, Modulation::Qpsk, CodeRate::R5_6, "DVBS1-QPSK ,FEC 5/6", "DVBS1-QPSK ,FEC 5/6", "DVBS1-QPSK ,FEC 5/6"},
        {S1, Modulation::Qpsk, CodeRate::R6_7, "DVBS1-UNKNOW", "DVBS1-QPSK ,FEC 6/7", "DVBS1-QPSK ,FEC 6/7"},
        {S1, Modulation::Qpsk, CodeRate::R7_8, "DVBS1-QPSK ,FEC 7/8", "DVBS1-QPSK ,FEC 7/8", "DVBS1-QPSK ,FEC 7/8"},
        {S1, Modulation::Qpsk, CodeRate::R8_9, "DVBS1-UNKNOW", "DVBS1-QPSK ,FEC 8/9", "DVBS1-QPSK,UNKNOW"},
        {S1, Modulation::Auto, CodeRate::Auto, "DVBS1-UNKNOW", "UNKNOW", "DVBS1-QPSK,UNKNOW"},
        {S2, Modulation::Qpsk, CodeRate::R1_4, "DVBS2-UNKNOW", "DVBS2-QPSK ,FEC 1/4", "DVBS2-QPSK ,FEC 1/4"},
        {S2, Modulation::Qpsk, CodeRate::R1_2, "DVBS2-QPSK ,FEC 1/2", "DVBS2-QPSK ,FEC 1/2", "DVBS2-QPSK ,FEC 1/2"},
        {S2, Modulation::Qpsk, CodeRate::R9_10, "DVBS2-QPSK ,FEC 9/10", "DVBS2-QPSK ,FEC 9/10", "DVBS2-QPSK ,FEC 9/10"},
        {S2, Modulation::Psk8, CodeRate::R3_5, "DVBS2-8PSK ,FEC 3/5", "DVBS2-8PSK ,FEC 3/5", "DVBS2-8PSK ,FEC 3/5"},
        {S2, Modulation::Psk8, CodeRate::R9_10, "DVBS2-8PSK ,FEC 9/10", "DVBS2-8PSK ,FEC 9/10", "DVBS2-8PSK ,FEC 9/10"},
        {S2, Modulation::Psk8, CodeRate::R1_2, "DVBS2-UNKNOW", "UNKNOW", "DVBS2-QPSK,UNKNOW"},
        {S2, Modulation::Apsk16, CodeRate::R2_3, "DVBS2-UNKNOW", "DVBS2-16APSK ,FEC 2/3", "DVBS2-QPSK,UNKNOW"},
        {S2, Modulation::Apsk16, CodeRate::R9_10, "DVBS2-UNKNOW", "DVBS2-16APSK ,FEC 9/10", "DVBS2-QPSK,UNKNOW"},
        {S2, Modulation::Apsk32, CodeRate::R3_4, "DVBS2-UNKNOW", "DVBS2-32APSK ,FEC 3/4", "DVBS2-QPSK,UNKNOW"},
        {S2, Modulation::Apsk32, CodeRate::R9_10, "DVBS2-UNKNOW", "DVBS2-32APSK ,FEC 9/10", "DVBS2-QPSK,UNKNOW"},
        {S2, Modulation::Qam16, CodeRate::R3_4, "DVBS2-UNKNOW", "UNKNOW", "DVBS2-QPSK,UNKNOW"},
        {S2, Modulation::Auto, CodeRate::Auto, "DVBS2-UNKNOW", "UNKNOW", "DVBS2-QPSK,UNKNOW"},
    };
    for (const Case& c : cases) {
        // Frequency, IF and symbol rate are fixed so that only the three codes vary between rows.
        const Carrier carrier{11000000, Polarization::Vertical, 27500000, c.system, c.modulation, c.fec};
        const auto text = [&carrier](RecordDialect dialect, int family) {
            return ModeText(family, EncodeRecord(dialect, carrier, 1250000, 27500000));
        };
        // Each check streams the extended text so a failure names its row.
        EXPECT_EQ(text(RecordDialect::Combined, kCombinedFamily), c.combined) << c.extended;
        EXPECT_EQ(text(RecordDialect::Extended, kExtendedFamily), c.extended) << c.extended;
        EXPECT_EQ(text(RecordDialect::Basic, kBasicFamily), c.basic) << c.extended;
    }
}

TEST(RecordDialect, SymbolRateUnitsFollowTheGroup) {
    // The 0 symbol rate is replaced by each test value below.
    const Carrier carrier = MakeCarrier(11000, Polarization::Horizontal, 0);
    // 27499999 checks conversion by truncation: combined stores 27499, and the extended record's
    // S/s value must give the same text.
    for (const std::uint32_t sps : {2000000u, 27500000u, 27499999u, 45000000u}) {
        Carrier c = carrier;
        c.symbolRate = sps;
        const TransponderRecord combined = EncodeRecord(RecordDialect::Combined, c, 1250000, sps);
        EXPECT_EQ(combined.symbolRate, sps / 1000) << sps;  // kS/s
        EXPECT_EQ(EncodeRecord(RecordDialect::Basic, c, 1250000, sps).symbolRate, sps);
        EXPECT_EQ(SymbolRateText(combined.symbolRate),
                  SymbolRateText(EncodeRecord(RecordDialect::Extended, c, 1250000, sps).symbolRate))
            << sps;
        // The IF is stored unchanged, in kHz, as passed in.
        EXPECT_EQ(combined.ifOffsetKHz, 1250000u);
    }
}

}  // namespace
}  // namespace veltra::sim::test
