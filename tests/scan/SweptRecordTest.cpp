// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scan/Lnb.h"
#include "scan/ScanHarness.h"
#include "scan/ScriptedDriver.h"
#include "scan/SweptRecord.h"

namespace veltra::test {
namespace {

using P = CarrierPolarisation;

TransponderRecord At(std::uint32_t ifKHz) { return {ifKHz, 27500000, 14, 1, 0}; }

// What one pass records, by how it ended: the whole span only when the driver said it finished
// (and no Stop came first), else up to the highest IF offset it reported; C-band runs the other
// way from its oscillator.
TEST(SweptRecord, APassSweptItsWholeSpanOrWhatItReached) {
    struct Case {
        const char* what;
        PassInfo pass;
        ScanCommandBlock sent;
        std::vector<std::uint32_t> reported;  // IF offsets, kHz
        bool finished;
        SweptSpans swept;
    };
    const PassInfo lowV{27, kLnbUniversal, 9750, 0, 0};
    const PassInfo highH{27, kLnbUniversal, 10600, 1, 1};
    const PassInfo cband{27, kLnbCBand, 5150, 0, 0};
    const ScanCommandBlock wide{0, 950000, 2150000, 1, 0};
    const ScanCommandBlock wideH{1, 950000, 2150000, 1, 1};
    const Case cases[] = {
        {"finished", lowV, wide, {1300000}, true, {{P::Vertical, 10700000, 11900001}}},
        {"finished high H", highH, wideH, {}, true, {{P::Horizontal, 11550000, 12750001}}},
        {"stopped", lowV, wide, {1300000, 1000000}, false, {{P::Vertical, 10700000, 11050001}}},
        {"reported nothing", lowV, wide, {}, false, {}},
        {"offsets outside the pass", lowV, {0, 1200000, 2150000, 1, 0}, {1100000, 2200000}, false, {}},
        {"C-band finished", cband, wide, {}, true, {{P::Vertical, 3000000, 4200001}}},
        {"C-band stopped", cband, wide, {1300000}, false, {{P::Vertical, 3850000, 4200001}}},
    };
    for (const Case& c : cases) {
        SweptRecord record;
        EXPECT_FALSE(record.Spans()) << c.what;  // no scan yet
        record.StartScan();
        record.BeginPass(c.pass, c.sent);
        std::vector<TransponderRecord> records;
        for (const std::uint32_t offset : c.reported) records.push_back(At(offset));
        record.Reached(records);
        if (c.finished) record.Completed();
        EXPECT_EQ(record.Spans(), c.swept) << c.what;
    }
}

// Spans of one polarisation join where the passes overlap; a later pass that reached less
// takes nothing away, a new Start forgets the last scan.
TEST(SweptRecord, PassesOfAScanJoinPerPolarisationAndAStartForgetsThem) {
    SweptRecord record;
    record.StartScan();
    record.BeginPass({27, kLnbUniversal, 9750, 0, 0}, {0, 950000, 2150000, 1, 0});
    record.Completed();
    record.BeginPass({27, kLnbUniversal, 9750, 0, 1}, {1, 950000, 2150000, 1, 0});
    record.Reached(std::vector<TransponderRecord>{At(1200000)});
    record.BeginPass({27, kLnbUniversal, 10600, 1, 0}, {0, 950000, 2150000, 1, 1});
    record.Reached(std::vector<TransponderRecord>{At(2000000)});
    EXPECT_EQ(record.Spans(), (SweptSpans{{P::Vertical, 10700000, 12600001}, {P::Horizontal, 10700000, 10950001}}));
    record.StartScan();
    EXPECT_EQ(record.Spans(), SweptSpans{});
}

ScanResultBlock Poll(std::int32_t status, std::vector<std::uint32_t> ifOffsetsKHz) {
    ScanResultBlock block;
    block.count = static_cast<std::int32_t>(ifOffsetsKHz.size());
    block.status = status;
    for (std::size_t i = 0; i < ifOffsetsKHz.size(); ++i) block.records[i] = At(ifOffsetsKHz[i]);
    return block;
}

// Through the scan: Stop in the second of four passes, whose driver then says "finished" as
// drivers do after a stop. The first pass counts whole, the second up to its last carrier, the
// two not run nothing.
TEST(SweptRecord, AScanStoppedInItsSecondPassRecordsWhatItsPassesReached) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->AddFinishedPass(1, 1000000);
    driver->AddPass({Poll(1, {}), Poll(1, {1100000, 1300000})});  // never finishes on its own
    ScanHarness h(driver);
    h.Configure(2, 2);
    EXPECT_FALSE(h.dialog.m_swept.Spans());
    h.Start();
    ASSERT_TRUE(h.form.RunUntil([&] { return h.form.ListCount(ids::kList) >= 3; }));
    h.form.Click(ids::kStop);
    h.RunToEnd();
    EXPECT_EQ(h.dialog.m_swept.Spans(),
              (SweptSpans{{P::Vertical, 10700000, 11900001}, {P::Horizontal, 10700000, 11050001}}));
}

// A poll that fails ends the scan: its pass swept what its last good poll reported.
TEST(SweptRecord, AFailedPassRecordsWhatItsLastGoodPollReached) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->AddPass({Poll(1, {}), Poll(1, {1300000})});
    driver->failGetNumber = 3;
    ScanHarness h(driver);
    h.Configure(0, 0, kLnbCBand, "3400", "4200");
    h.Start();
    h.RunToEnd();
    EXPECT_EQ(h.dialog.m_swept.Spans(), (SweptSpans{{P::Vertical, 3850000, 4200001}}));
}

}  // namespace
}  // namespace veltra::test
