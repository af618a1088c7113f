// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scan/Lnb.h"
#include "scan/ScanHarness.h"
#include "scan/ScanTexts.h"
#include "scan/ScanWorker.h"
#include "scan/ScriptedDriver.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra::test {
namespace {

using Strings = std::vector<std::string>;

// Each record gets the given IF offset and fixed remaining fields. `count` is set independently,
// so it may differ from how many records were filled.
ScanResultBlock Block(std::int32_t count, std::int32_t status,
                      std::vector<std::uint32_t> ifOffsetsKHz) {
    ScanResultBlock block;
    block.count = count;
    block.status = status;
    for (std::size_t i = 0; i < ifOffsetsKHz.size(); ++i) {
        block.records[i] = {ifOffsetsKHz[i], 27500000, 14, 1, 0};
    }
    return block;
}

TEST(ScanWorker, SinglePassListsNewCarriersAsTheyAppear) {
    auto driver = std::make_shared<ScriptedDriver>();
    // First poll at once, then three polls: counts 1, 2, 2 repeating earlier records.
    driver->AddPass({Block(0, 1, {}), Block(1, 1, {1200000}), Block(2, 1, {1200000, 1457000}),
                     Block(2, 5, {1200000, 1457000})});
    ScanHarness h(driver, 10);
    h.Start();
    EXPECT_FALSE(h.form.IsEnabled(ids::kStart));
    EXPECT_TRUE(h.form.IsEnabled(ids::kStop));
    h.RunToEnd();

    // With pol 0 and band 0 the LOF is 9750 MHz: 1200000 kHz IF gives 1200 + 9750 = 10950, and
    // 1457000 kHz gives 11207.
    EXPECT_EQ(h.Column(0), (Strings{"10950", "11207"}));
    // Family 10 reports symbols per second, so 27500000 is shown as 27500.
    EXPECT_EQ(h.Column(1), (Strings{"27500", "27500"}));
    EXPECT_EQ(h.Column(2), (Strings{"V", "V"}));
    EXPECT_EQ(h.Column(3), (Strings{"DVBS2-8PSK ,FEC 3/4", "DVBS2-8PSK ,FEC 3/4"}));
    EXPECT_EQ(h.MessageTexts(), Strings{"channel number is 2"});
    EXPECT_EQ(h.dialog.m_iniLines, "1=10950,V,27500\n2=11207,V,27500\n");
    EXPECT_EQ(h.dialog.m_iniCount, "0=2\n");
    // Completion status, 100 % progress, a usable Output button and re-enabled inputs all mark the
    // normal end of a scan.
    EXPECT_EQ(h.form.GetText(ids::kStatus), "Blind Scan has completed!");
    EXPECT_EQ(h.form.Progress(ids::kProgress), 100);
    EXPECT_TRUE(h.form.IsEnabled(ids::kOutput));
    EXPECT_TRUE(h.form.IsEnabled(ids::kStart));
    EXPECT_FALSE(h.form.IsEnabled(ids::kStop));
    EXPECT_TRUE(h.InputsEnabled());
    EXPECT_FALSE(h.dialog.m_scanning);
    // Three sleeps of two seconds between the four polls.
    EXPECT_EQ(h.clock.NowMs(), 6000);
    // The stop repeats the start's fields.
    const ScanCommandBlock stop = driver->LastCommand();
    // The lower IF edge is 950000 kHz, which is 10700 − 9750 MHz. Command 0 is the stop.
    EXPECT_EQ(stop, (ScanCommandBlock{0, 950000, 2150000, 0, 0}));
}

TEST(ScanWorker, FirstPollAlreadyFinishedGivesLinesButNoRows) {
    auto driver = std::make_shared<ScriptedDriver>();
    // With no polls before the finish, the very first poll already carries the finished status and
    // all three records.
    driver->AddFinishedPass(3, 1000000, 0);
    ScanHarness h(driver);
    h.Start();
    h.RunToEnd();
    EXPECT_EQ(h.form.ListCount(ids::kList), 0);
    EXPECT_EQ(h.MessageTexts(), Strings{"channel number is 3"});
    // IF 1000, 1001 and 1002 MHz plus LOF 9750 give 10750 to 10752. Numbering starts at 1.
    EXPECT_EQ(h.dialog.m_iniLines, "1=10750,V,27500\n2=10751,V,27500\n3=10752,V,27500\n");
    EXPECT_EQ(h.form.Progress(ids::kProgress), 100);
    EXPECT_TRUE(h.form.IsEnabled(ids::kOutput));  // lines exist although the list is empty
    // The last Set the driver saw is a stop.
    EXPECT_EQ(driver->Calls().back().command, 0);
}

TEST(ScanWorker, FourPassScanNumbersLinesAcrossPassesAndSavesBetweenThem) {
    auto driver = std::make_shared<ScriptedDriver>();
    // The first IF of each pass encodes its count: 2 → 1200000, 0 → 1000000, 1 → 1100000, 4 →
    // 1400000 kHz.
    for (int records : {2, 0, 1, 4}) driver->AddFinishedPass(records, 1000000 + 100000u * records);
    ScanHarness h(driver, 27);
    // Both polarisations, both bands and DiSEqC index 3 give four passes.
    h.Configure(2, 2, kLnbUniversal, "10700", "12750", 3);
    h.Start();
    h.RunToEnd();

    EXPECT_EQ(h.MessageTexts(), Strings{"channel number is 7"});
    EXPECT_EQ(h.dialog.m_iniCount, "0=7\n");
    // Lines are numbered across passes. Pass 1 is low V (1200 + 9750 = 10950) and pass 2, low H,
    // adds nothing. Pass 3 is high V (1100 + 10600 = 11700) and pass 4 is high H (1400 + 10600 =
    // 12000).
    EXPECT_EQ(h.dialog.m_iniLines,
              "1=10950,V,27500\n2=10951,V,27500\n"  // low band V, LOF 1
              "3=11700,V,27500\n"                   // high band V, LOF 2
              "4=12000,H,27500\n5=12001,H,27500\n6=12002,H,27500\n7=12003,H,27500\n");
    // One save between each pair of passes, so three saves for four passes. The first has an empty
    // source and later ones read back the file written before.
    const std::vector<std::pair<std::string, std::string>> saves = {
        {"", "1.xml"}, {"1.xml", "1.xml"}, {"1.xml", "1.xml"}};
    EXPECT_EQ(h.saver.calls, saves);
    // Pass order (band, pol) and one DiSEqC message before the first start.
    std::vector<std::pair<int, int>> starts;
    int diseqcBeforeFirstStart = 0, diseqcAfter = 0;
    for (const auto& call : driver->Calls()) {
        // Id 18 is the DiSEqC Set in this trace. Every such Set is counted, whether it comes
        // before or after the first start.
        if (call.kind == 'S' && call.id == 18) {
            (starts.empty() ? diseqcBeforeFirstStart : diseqcAfter)++;
            EXPECT_EQ(call.diseqcByte, 0xF8);  // input C, low band, vertical
        }
        if (call.kind == 'S' && call.command == 1) starts.emplace_back(call.band, call.pol);
    }
    EXPECT_EQ(starts, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(diseqcBeforeFirstStart, 1);
    EXPECT_EQ(diseqcAfter, 0);
    EXPECT_EQ(driver->LastCommand().band, 1);
    EXPECT_EQ(driver->LastCommand().polarisation, 1);
    EXPECT_FALSE(h.dialog.m_allPol);
    EXPECT_FALSE(h.dialog.m_allBand);
    EXPECT_TRUE(h.dialog.m_multiPass);
    EXPECT_FALSE(h.form.TimerActive(ids::kContinuationTimer));
    // Passes start 500 ms after the previous one ended.
    EXPECT_EQ(h.clock.NowMs(), 4 * 2000 + 3 * 500);
}

// A slow driver and a slow pass save do not stretch the pace: polls keep to their 2000 ms grid
// from the pass's first poll, and the next pass starts 500 ms after the driver was told the
// last one is over.
TEST(ScanWorker, SlowPollsAndPassSavesKeepThePollGridAndThePauseBetweenPasses) {
    auto driver = std::make_shared<ScriptedDriver>();
    for (int pass = 0; pass < 2; ++pass) {
        // Three polls per pass: running with nothing, running with one carrier, then finished.
        driver->AddPass({Block(0, 1, {}), Block(1, 1, {1200000}), Block(1, 5, {1200000})});
    }
    ScanHarness h(driver);
    driver->clock = &h.clock;
    // Every poll takes 300 ms of virtual time and every save takes 200 ms, yet the checks below
    // still expect exact 2000 ms steps and a 500 ms gap.
    driver->pollTakesMs = 300;
    h.saver.clock = &h.clock;
    h.saver.takesMs = 200;
    h.Configure(2, 0);
    h.Start();
    h.RunToEnd();

    std::vector<std::int64_t> polls, starts, stops;
    for (const auto& call : driver->Calls()) {
        if (call.kind == 'G') polls.push_back(call.atMs);
        if (call.kind == 'S' && call.command == ScanCommandBlock::kStart) starts.push_back(call.atMs);
        if (call.kind == 'S' && call.command == ScanCommandBlock::kStop) stops.push_back(call.atMs);
    }
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(polls.size(), 6u);
    ASSERT_EQ(stops.size(), 2u);
    for (int pass = 0; pass < 2; ++pass) {
        // The grid is measured from each pass's own first poll, not from time 0.
        const std::int64_t first = polls[3 * pass];
        EXPECT_EQ(polls[3 * pass + 1], first + 2000);
        EXPECT_EQ(polls[3 * pass + 2], first + 4000);
    }
    // The gap is counted from the stop Set, so a save that runs after the stop does not delay the
    // next start.
    EXPECT_EQ(starts[1], stops[0] + 500);
    // Two passes, so exactly one save, made between them.
    EXPECT_EQ(h.saver.calls.size(), 1u);
    EXPECT_EQ(h.MessageTexts(), Strings{"channel number is 2"});
}

TEST(ScanWorker, BothPolarisationsOnTheHighBandSendDiseqcOnceForTheFirstPass) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->AddFinishedPass(1);
    driver->AddFinishedPass(1, 1300000);
    ScanHarness h(driver);
    // Both polarisations on the high band with DiSEqC index 2 give two passes. Both use band 1,
    // and the DiSEqC message is sent only once.
    h.Configure(2, 1, kLnbUniversal, "10700", "12750", 2);
    h.Start();
    h.RunToEnd();
    std::vector<std::string> calls;
    for (const auto& call : driver->Calls()) {
        if (call.kind != 'S') continue;
        calls.push_back(call.id == 18 ? "diseqc " + std::to_string(call.diseqcByte)
                                      : "band " + std::to_string(call.band) + " pol " +
                                            std::to_string(call.pol) + " command " +
                                            std::to_string(call.command));
    }
    EXPECT_EQ(calls, (Strings{"diseqc 245",  // 0xF5: input B, high band, vertical
                              "band 1 pol 0 command 1", "band 1 pol 0 command 0",
                              "band 1 pol 1 command 1", "band 1 pol 1 command 0"}));
    // LOF 2 is 10600 MHz: IF 1000 gives 11600 V and IF 1300 gives 11900 H.
    EXPECT_EQ(h.dialog.m_iniLines, "1=11600,V,27500\n2=11900,H,27500\n");
}

// The same MHz on the other polarisation is another carrier and gets its own row.
TEST(ScanWorker, RowsOfALaterPassComeFirstAndEachPolarisationOfAFrequencyGetsARow) {
    auto driver = std::make_shared<ScriptedDriver>();
    // Pass 1 is low band V: 1612 and 1700 MHz IF give 11362 and 11450.
    driver->AddPass({Block(0, 1, {}), Block(2, 5, {1612000, 1700000})});
    // Pass 2 is low band H: 1000 MHz IF gives 10750, and 1612.5 MHz IF gives 11362.5, shown as
    // 11362.
    driver->AddPass({Block(0, 1, {}), Block(2, 5, {1000000, 1612500})});
    ScanHarness h(driver);
    h.Configure(2, 0);
    h.Start();
    h.RunToEnd();
    // The list shows pass 2's rows above pass 1's, while the channel lines below stay in scan
    // order.
    EXPECT_EQ(h.Column(0), (Strings{"10750", "11362", "11362", "11450"}));
    EXPECT_EQ(h.Column(2), (Strings{"H", "H", "V", "V"}));
    EXPECT_EQ(h.dialog.m_iniLines,
              "1=11362,V,27500\n2=11450,V,27500\n3=10750,H,27500\n4=11362,H,27500\n");
    // Two passes, so one save.
    EXPECT_EQ(h.saver.calls, (std::vector<std::pair<std::string, std::string>>{{"", "1.xml"}}));
}

// Found again at a later poll and in the other band half (IF 762.4 MHz above LOF 2 is the same
// 11362 MHz): still one row.
TEST(ScanWorker, TheSameCarrierFoundAgainGetsNoSecondRow) {
    auto driver = std::make_shared<ScriptedDriver>();
    // The carrier is reported at two polls of the low band V pass, 1612 + 9750 = 11362. The repeat
    // adds no row.
    driver->AddPass({Block(0, 1, {}), Block(1, 1, {1612000}), Block(1, 5, {1612000})});
    // The high band pass reports it again as 762.4 + 10600 = 11362.4 MHz.
    driver->AddPass({Block(0, 1, {}), Block(1, 5, {762400})});
    ScanHarness h(driver);
    h.Configure(0, 2);
    h.Start();
    h.RunToEnd();
    EXPECT_EQ(h.Column(0), (Strings{"11362"}));
    EXPECT_EQ(h.Column(2), (Strings{"V"}));
}

// The band halves measure one carrier of the overlap 1 MHz apart (11599 and 11600 MHz): one
// row, one channel line and one count, as the standard exports count it.
TEST(ScanWorker, OneCarrierMeasuredByBothBandHalvesCountsOnce) {
    auto driver = std::make_shared<ScriptedDriver>();
    // Low band: 1849 + 9750 = 11599 MHz.
    driver->AddPass({Block(0, 1, {}), Block(1, 5, {1849000})});
    // High band: 1000 + 10600 = 11600 MHz, which merges with 11599 and keeps the earlier value;
    // 1300 + 10600 = 11900 MHz is new.
    driver->AddPass({Block(0, 1, {}), Block(2, 5, {1000000, 1300000})});
    ScanHarness h(driver, 10);  // a family that reports symbols per second
    h.Configure(0, 2);
    h.Start();
    h.RunToEnd();
    EXPECT_EQ(h.Column(0), (Strings{"11599", "11900"}));
    EXPECT_EQ(h.MessageTexts(), Strings{"channel number is 2"});
    EXPECT_EQ(h.dialog.m_iniLines, "1=11599,V,27500\n2=11900,V,27500\n");
    EXPECT_EQ(h.dialog.m_iniCount, "0=2\n");
    const auto carriers = h.dialog.m_carriers.All();
    // The carrier store gives two distinct carriers, agreeing with the count line.
    EXPECT_EQ(DistinctCarriers(carriers).size(), 2u);
}

TEST(ScanWorker, StopDuringSecondOfFourPassesEndsTheScanWithoutCount) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->AddFinishedPass(2);
    // A single running block with no finished one. Since the last block repeats, this pass runs
    // until it is stopped.
    driver->AddPass({Block(1, 1, {1300000})});  // never finishes on its own
    ScanHarness h(driver);
    h.Configure(2, 2);
    h.Start();
    // Pass 1 ends at 2000 ms and pass 2 (low band H) starts 500 ms later. After two more polls it
    // is still running.
    ASSERT_TRUE(h.form.RunUntil([&] { return h.clock.NowMs() >= 2000 + 500 + 4000; }));
    h.form.Click(ids::kStop);
    EXPECT_EQ(h.form.GetText(ids::kStatus), "Blind Scan is stopped by user!");
    // The status changes at once, but Start waits until the worker has stopped the driver's pass.
    EXPECT_FALSE(h.form.IsEnabled(ids::kStart));  // until the worker has ended the pass
    h.RunToEnd();
    EXPECT_TRUE(h.form.IsEnabled(ids::kStart));
    EXPECT_TRUE(h.InputsEnabled());
    EXPECT_TRUE(h.MessageTexts().empty());
    // Pass 2's carrier, 1300 + 9750 = 11050 MHz H, is kept even though the scan was stopped.
    EXPECT_EQ(h.dialog.m_iniLines, "1=10750,V,27500\n2=10751,V,27500\n3=11050,H,27500\n");
    // A scan stopped before its last pass writes no count line and shows no channel message.
    EXPECT_EQ(h.dialog.m_iniCount, "");
    // One save, made between pass 1 and pass 2.
    EXPECT_EQ(h.saver.calls.size(), 1u);
    EXPECT_FALSE(h.dialog.m_allPol);
    EXPECT_FALSE(h.dialog.m_allBand);
    EXPECT_FALSE(h.form.TimerActive(ids::kContinuationTimer));
    EXPECT_EQ(h.form.GetText(ids::kStatus), "Blind Scan is stopped by user!");
    EXPECT_EQ(h.form.Progress(ids::kProgress), 0);
}

TEST(ScanWorker, StopDuringTheLastOfTwoPassesStillCompletesTheCount) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->AddFinishedPass(1);
    driver->AddPass({Block(1, 1, {1300000})});
    ScanHarness h(driver);
    // V on both bands gives two passes, so the stop lands in the last one.
    h.Configure(0, 2);
    h.Start();
    ASSERT_TRUE(h.form.RunUntil([&] { return h.clock.NowMs() >= 2000 + 500 + 4000; }));
    h.form.Click(ids::kStop);
    h.RunToEnd();
    // A stop during the last pass still writes the count: one carrier from each pass.
    EXPECT_EQ(h.MessageTexts(), Strings{"channel number is 2"});
    EXPECT_EQ(h.dialog.m_iniCount, "0=2\n");
    EXPECT_EQ(h.form.GetText(ids::kStatus), "Blind Scan is stopped by user!");
}

// In the gap between two passes no driver pass runs: Stop calls the next one off at once.
TEST(ScanWorker, StopBetweenPassesCallsTheNextPassOff) {
    auto driver = std::make_shared<ScriptedDriver>();
    // Two polls before the finish make each pass three polls long, which leaves a gap with the
    // continuation timer armed.
    driver->AddFinishedPass(2, 1000000, 2);
    driver->AddFinishedPass(1, 1500000, 2);
    ScanHarness h(driver);
    h.Configure(2, 0);
    h.Start();
    ASSERT_TRUE(h.form.RunUntil([&] { return h.form.TimerActive(ids::kContinuationTimer); }));
    // Output stays disabled while a multi-pass scan waits between passes.
    EXPECT_FALSE(h.form.IsEnabled(ids::kOutput));
    h.form.Click(ids::kStop);
    // Stop in the gap ends the scan at once, with no worker pass left to wait for.
    EXPECT_FALSE(h.dialog.m_scanning);
    EXPECT_FALSE(h.form.TimerActive(ids::kContinuationTimer));
    h.RunToEnd();
    int starts = 0;
    for (const auto& call : driver->Calls()) starts += call.kind == 'S' && call.command == 1;
    // Only the first pass ever started.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(h.form.GetText(ids::kStatus), "Blind Scan is stopped by user!");
    EXPECT_EQ(h.dialog.m_iniLines, "1=10750,V,27500\n2=10751,V,27500\n");
    EXPECT_EQ(h.dialog.m_iniCount, "");
    EXPECT_TRUE(h.form.IsEnabled(ids::kStart));
    EXPECT_FALSE(h.form.IsEnabled(ids::kStop));
    // Output comes back because pass 1 left lines.
    EXPECT_TRUE(h.form.IsEnabled(ids::kOutput));
    EXPECT_TRUE(h.InputsEnabled());
}

// A failed poll ends the scan: the driver's pass is stopped and the dialog is usable again.
TEST(ScanWorker, PollFailureMidPassEndsTheScan) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->AddPass({Block(1, 1, {1300000})});
    // The third Get the driver answers fails, after an earlier poll has already reported one
    // carrier.
    driver->failGetNumber = 3;
    ScanHarness h(driver);
    h.Configure(2, 2);
    h.Start();
    h.RunToEnd();
    EXPECT_EQ(h.MessageTexts(), Strings{"Get KSPROPERTY_BDA_BLIND_SCAN error"});
    EXPECT_TRUE(h.form.IsEnabled(ids::kStart));
    EXPECT_FALSE(h.form.IsEnabled(ids::kStop));
    EXPECT_TRUE(h.InputsEnabled());
    EXPECT_TRUE(h.form.IsEnabled(ids::kOutput));  // the row found before the failure
    EXPECT_FALSE(h.dialog.m_scanning);
    EXPECT_FALSE(h.form.TimerActive(ids::kContinuationTimer));
    // The last Set is a stop, so the driver's pass is ended even after the failure.
    EXPECT_EQ(driver->Calls().back().command, 0);
    // The failure comes in the first of four passes, before any save.
    EXPECT_TRUE(h.saver.calls.empty());
}

TEST(ScanWorker, RefusedStopAtPassEndStillCompletesThePass) {
    auto driver = std::make_shared<ScriptedDriver>();
    driver->AddFinishedPass(2);
    // The driver refuses the stop Set, but the pass already reported finished.
    driver->failStop = true;
    ScanHarness h(driver);
    h.Start();
    h.RunToEnd();
    // The refusal is shown first under the caption "error", and the completion message follows.
    EXPECT_EQ(h.MessageTexts(), (Strings{"don't support this interface", "channel number is 2"}));
    EXPECT_EQ(h.form.Messages()[0].caption, "error");
    EXPECT_EQ(h.dialog.m_iniCount, "0=2\n");
}

TEST(ScanWorker, StartWhileAPassRunsOrBetweenPassesIsIgnored) {
    auto driver = std::make_shared<ScriptedDriver>();
    // Each pass polls three times, so the first pass is still running at 2000 ms.
    driver->AddFinishedPass(2, 1000000, 2);
    driver->AddFinishedPass(1, 1500000, 2);
    ScanHarness h(driver);
    h.Configure(2, 0);
    h.Start();
    ASSERT_TRUE(h.form.RunUntil([&] { return h.clock.NowMs() >= 2000; }));
    h.form.PressEnter();
    // Into the gap between the passes: the first pass has ended, the timer is armed.
    ASSERT_TRUE(h.form.RunUntil([&] { return h.form.TimerActive(ids::kContinuationTimer); }));
    h.form.PressEnter();
    h.form.Click(ids::kStart);
    h.RunToEnd();
    int starts = 0;
    for (const auto& call : driver->Calls()) starts += call.kind == 'S' && call.command == 1;
    // Neither the Enter during pass 1 nor the Enter and Start in the gap start anything extra.
    // Only the two scripted passes run.
    EXPECT_EQ(starts, 2);
    // 2 + 1 carriers. With polls before each finish, they also appear as list rows.
    EXPECT_EQ(h.dialog.m_iniCount, "0=3\n");
    EXPECT_EQ(h.form.ListCount(ids::kList), 3);
}

TEST(ScanWorker, ProgressStopsAt93UntilThePassEnds) {
    auto driver = std::make_shared<ScriptedDriver>();
    // 100 running polls and then one finished poll, so the final poll comes at 100 × 2000 = 200000
    // ms.
    std::vector<ScanResultBlock> polls(100, Block(0, 1, {}));
    polls.push_back(Block(0, 5, {}));
    driver->AddPass(polls);
    ScanHarness h(driver);
    h.Start();
    ASSERT_TRUE(h.form.RunUntil([&] { return h.form.Progress(ids::kProgress) == 93; }));
    // Progress reaches 93 at 186000 ms on the 2000 ms poll grid from 0.
    EXPECT_EQ(h.clock.NowMs(), 93 * 2000);
    // Time reaches the last poll, whose answer the form has not shown yet.
    ASSERT_TRUE(h.form.RunUntil([&] { return h.clock.NowMs() >= 199000; }));
    // No poll answer shown after that moves progress past 93. Only the end of the pass brings 100.
    EXPECT_EQ(h.form.Progress(ids::kProgress), 93);
    h.RunToEnd();
    EXPECT_EQ(h.form.Progress(ids::kProgress), 100);
}

TEST(ScanWorker, DriverCountsOutsideTheBlockAreBounded) {
    // A negative count and a count above the 200 filled records both go through the same pass.
    for (const std::int32_t count : {-5, 250}) {
        auto driver = std::make_shared<ScriptedDriver>();
        ScanResultBlock block;
        block.count = count;
        // 200 carriers spaced 5 MHz apart, so none of them merge.
        for (std::size_t i = 0; i < 200; ++i) block.records[i] = {static_cast<std::uint32_t>(950000 + 5000 * i), 2000, 48, 0, 0};
        ScanResultBlock finished = block;
        finished.status = 5;
        driver->AddPass({block, finished});
        ScanHarness h(driver);
        h.Start();
        h.RunToEnd();
        // A negative count is treated as no records, and 250 is cut down to the 200 records the
        // block holds.
        const int expected = count < 0 ? 0 : 200;
        EXPECT_EQ(h.form.ListCount(ids::kList), expected);
        EXPECT_EQ(h.MessageTexts(), Strings{"channel number is " + std::to_string(expected)});
    }
}

// What a scan leaves behind, and every driver call with its moment in virtual time.
struct Outcome {
    std::string lines, count, status;
    Strings rows, messages, calls;
    bool startUsable = false;
    // Compares all fields at once. The separate checks in the test print the fields that matter
    // when the comparison fails.
    bool operator==(const Outcome&) const = default;
};

// A scan on the simulated tuner's built-in satellite; Stop is pressed at `stopAtMs` (0: never)
// when it can be.
Outcome ScanOnTheSimulatedTuner(bool inlinePasses, int pol, int band, std::int64_t stopAtMs) {
    sim::SimulatedTunerConfig config;
    config.dish.inputs[0] = sim::BuiltinSatellite();
    // No driver at first: the simulated tuner needs the harness's clock, so it is attached once
    // the harness exists.
    ScanHarness h(nullptr, 27, inlinePasses ? std::make_unique<InlineJobRunner>() : nullptr);
    auto tuner = std::make_shared<sim::SimulatedTuner>(h.clock, config);
    h.process.SetControlInterface(tuner);
    h.Configure(pol, band);
    if (stopAtMs > 0) {
        h.clock.StartTimer(stopAtMs, [&h] {
            // Stop is clicked only if it is enabled at that moment, so a scan that has already
            // ended is left alone.
            if (h.form.IsEnabled(ids::kStop)) h.form.Click(ids::kStop);
        });
    }
    h.Start();
    h.RunToEnd();
    Outcome o{h.dialog.m_iniLines, h.dialog.m_iniCount, h.form.GetText(ids::kStatus), {}, h.MessageTexts(), {},
              h.form.IsEnabled(ids::kStart)};
    for (int row = 0; row < h.form.ListCount(ids::kList); ++row) {
        for (int column = 0; column < 4; ++column) o.rows.push_back(h.form.ListCell(ids::kList, row, column));
    }
    for (const sim::CallRecord& c : tuner->CallLog()) {
        std::string call = std::to_string(c.id);
        if (c.command) call.append(":").append(std::to_string(c.command->command));
        // Each call is recorded as "id[:command]@ms", which makes both timing and order part of
        // the comparison.
        o.calls.push_back(call.append("@").append(std::to_string(c.atMs)));
    }
    return o;
}

// Passes run at once on the calling thread (the fuzzer's way) leave what they leave when they
// run on the worker thread: the same calls at the same moments, the same rows, lines and words.
TEST(ScanWorker, PassesRunOnTheCallingThreadEndAsOnTheWorkerThread) {
    struct Case {
        int pol, band;
        std::int64_t stopAtMs;
    };
    // Cases: four passes with no stop, one pass, four passes stopped just after 2000 ms, and two
    // passes stopped at 9000 ms.
    for (const Case c : {Case{2, 2, 0}, Case{0, 0, 0}, Case{2, 2, 2001}, Case{2, 0, 9000}}) {
        const Outcome threaded = ScanOnTheSimulatedTuner(false, c.pol, c.band, c.stopAtMs);
        const Outcome inlined = ScanOnTheSimulatedTuner(true, c.pol, c.band, c.stopAtMs);
        EXPECT_GT(threaded.rows.size(), 8u);
        EXPECT_TRUE(threaded.startUsable);
        // Only the stopped cases end with the stopped status.
        EXPECT_EQ(threaded.status == texts::kStatusStopped, c.stopAtMs > 0) << threaded.status;
        EXPECT_TRUE(threaded == inlined) << c.pol << "/" << c.band << " stop at " << c.stopAtMs;
        EXPECT_EQ(threaded.calls, inlined.calls);
        EXPECT_EQ(threaded.lines, inlined.lines);
    }
}

TEST(AppendChannelLines, NumbersOnFromTheRunningTotal) {
    std::string lines = "1=10950,V,27500\n";
    const TransponderRecord records[] = {{1230000, 27500000, 0, 0, 0}, {1230000, 100001, 0, 0, 0}};
    AppendChannelLines(lines, records, 3, kLnbCBand, 5150, 1);
    // Symbol rates are cut to thousands: 27500000 becomes 27500 and 100001 becomes 100.
    EXPECT_EQ(lines, "1=10950,V,27500\n2=3920,H,27500\n3=3920,H,100\n");
}

}  // namespace
}  // namespace veltra::test
