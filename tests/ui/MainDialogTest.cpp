// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "scan/Naming.h"
#include "ui/MainDialogRig.h"
#include "ui/NoticeDialog.h"
#include "version/BuildVersion.h"

namespace veltra::test {
namespace {

using Strings = std::vector<std::string>;

// Drives the main dialog through MainDialogRig in virtual time. The tests cover its defaults, its
// title, refusal of an unsupported tuner, keys, and closing during and after scans, including the
// notice dialog shown on close for device 0. They also cover system commands, multi-pass scans
// with their export, and fault injection into the simulated tuner through sim::Faults. RunUntil
// and RunUntilIdle advance the shared clock, so timings such as 6000 ms are exact rather than
// waited for. Modal dialogs are answered by the host's person callback, which some tests replace.
// The last two tests run NoticeDialog alone on its own clock and host.
TEST(MainDialog, FirstStartWithoutSettingsShowsTheDefaults) {
    // The rig's fresh folder has no config.ini, so the defaults must appear.
    MainDialogRig rig(0);
    rig.Open();
    HeadlessForm& f = rig.form;
    EXPECT_EQ(f.Caption(), "Veltra Orbiter DVB-S2 Tuner(0) - Version:" + std::string(kBuildVersion));
    EXPECT_EQ(f.GetComboSelection(ids::kLnbType), 0);
    EXPECT_EQ(f.ComboItems(ids::kLnbType), (Strings{"Ku-Linear(Universal)", "Ku-Circular", "C-Band"}));
    EXPECT_EQ(f.GetText(ids::kLof1), "9750");
    EXPECT_EQ(f.GetText(ids::kLofSwitch), "11700");
    EXPECT_EQ(f.GetText(ids::kLof2), "10600");
    EXPECT_EQ(f.GetText(ids::kFreqLower), "10700");
    EXPECT_EQ(f.GetText(ids::kFreqUpper), "12750");
    EXPECT_EQ(f.Limit(ids::kFreqLower), 5);
    EXPECT_EQ(f.ComboItems(ids::kPol), (Strings{"V", "H", "ALL"}));
    EXPECT_EQ(f.GetComboSelection(ids::kPol), 0);
    EXPECT_EQ(f.ComboItems(ids::kBand), (Strings{"LOW/OFF", "HIGH/ON", "ALL"}));
    EXPECT_EQ(f.GetComboSelection(ids::kBand), 0);
    EXPECT_EQ(f.GetComboSelection(ids::kDiseqc), 0);
    EXPECT_EQ(f.ComboItems(ids::kDiseqc)[0], "Diseqc NULL");
    EXPECT_EQ(f.GetText(ids::kFileName), "Veltra-VidorUviv");
    EXPECT_EQ(f.GetText(ids::kSatName), "Veltra-VidorUviv (105W)");
    EXPECT_EQ(f.GetText(ids::kPosition), "1050");
    EXPECT_EQ(f.ComboItems(ids::kOutFormat),
              (Strings{"ini", "xml", "ini (standard)", "xml (standard)"}));
    EXPECT_EQ(f.GetComboSelection(ids::kOutFormat), 0);
    EXPECT_FALSE(f.IsEnabled(ids::kOutput));
    EXPECT_TRUE(f.IsEnabled(ids::kStart));
    EXPECT_FALSE(f.IsEnabled(ids::kStop));
    EXPECT_EQ(f.GetText(ids::kStatus), "Waiting user to start Blind Scan!");
    const auto columns = f.ListColumns(ids::kList);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].title, "Carrier_Freq(MHz)");
    EXPECT_EQ(columns[3].width, 160);
    EXPECT_TRUE(rig.MessageTexts().empty());
    // The family value recorded for device 0 when the dialog opens.
    EXPECT_EQ(rig.process.tunerFamily, 27);
}

TEST(MainDialog, TitleNamesTheChosenDevice) {
    MainDialogRig rig(1);
    rig.Open();
    EXPECT_EQ(rig.form.Caption(), "Veltra 3200 DVB-S2 Tuner A(1) - Version:" + std::string(kBuildVersion));
}

TEST(MainDialog, UnsupportedTunerClosesAtOnceAndSavesTheInput) {
    // Device 7 is refused: one message, a cancel result, and the input still saved to config.ini.
    MainDialogRig rig(7);
    rig.Open();
    EXPECT_EQ(rig.MessageTexts(), Strings{"This card is not support Blindscan!"});
    EXPECT_EQ(rig.form.EndResult(), kResultCancel);
    EXPECT_TRUE(std::filesystem::exists(rig.configFile));
}

TEST(MainDialog, EnterStartsAScanAndEscDoesNothing) {
    MainDialogRig rig(0);
    rig.Open();
    // Escape leaves the dialog open; Enter starts a scan and disables Start.
    rig.form.PressEscape();
    EXPECT_FALSE(rig.form.EndResult());
    rig.form.PressEnter();
    EXPECT_TRUE(rig.dialog->State().m_scanning);
    EXPECT_FALSE(rig.form.IsEnabled(ids::kStart));
    rig.form.PressEnter();  // ignored while the scan runs
    rig.form.RunUntilIdle();
    EXPECT_EQ(rig.form.GetText(ids::kStatus), "Blind Scan has completed!");
    EXPECT_GT(rig.form.ListCount(ids::kList), 0);
    // The only message is the one for completion.
    EXPECT_EQ(rig.MessageTexts().size(), 1u);
}

TEST(MainDialog, CloseIsRefusedWhileScanning) {
    MainDialogRig rig(0);
    rig.Open();
    rig.form.Click(ids::kStart);
    // Closing during a scan raises one information notice; the dialog stays open and the scan runs
    // on to completion.
    rig.Close();
    ASSERT_EQ(rig.form.Messages().size(), 1u);
    EXPECT_EQ(rig.form.Messages()[0].text, "It is on Scanning,Please stop it first!");
    EXPECT_EQ(rig.form.Messages()[0].caption, "Notice");
    EXPECT_EQ(rig.form.Messages()[0].icon, MessageIcon::Information);
    EXPECT_FALSE(rig.form.EndResult());
    rig.form.RunUntilIdle();
    EXPECT_EQ(rig.form.GetText(ids::kStatus), "Blind Scan has completed!");
}

TEST(MainDialog, CombinedTunerReturnsToNormalBehindTheNoticeAfterAScan) {
    MainDialogRig rig(0);
    rig.Open();
    rig.form.Click(ids::kStart);
    rig.form.RunUntilIdle();
    const auto before = rig.clock.NowMs();
    // Closing after a scan on device 0 shows the notice dialog. The rig's person presses OK only
    // once it is enabled, which costs at least 6000 ms of virtual time.
    rig.Close();
    EXPECT_EQ(rig.shownDialogs, std::vector<int>{NoticeDialog::kTemplateId});
    EXPECT_GE(rig.clock.NowMs() - before, 6000);
    EXPECT_EQ(rig.form.EndResult(), kResultCancel);
    EXPECT_EQ(rig.form.Progress(ids::kProgress), 0);  // the return to normal resets it
    // Once the dialog has ended, the simulated tuner must be out of blind-scan status.
    rig.dialog->OnDialogEnded();
    auto driver = rig.platform.Config().devices[0].filter.propertySet;
    auto* sim = dynamic_cast<sim::SimulatedTuner*>(driver.get());
    ASSERT_NE(sim, nullptr);
    EXPECT_FALSE(sim->InBlindScanStatus());
}

TEST(MainDialog, RefusedReturnToNormalIsReportedWhileTheNoticeRunsOn) {
    MainDialogRig rig(0);
    rig.Open();
    rig.form.Click(ids::kStart);
    rig.form.RunUntilIdle();
    rig.form.ClearMessages();
    auto* sim = dynamic_cast<sim::SimulatedTuner*>(rig.platform.Config().devices[0].filter.propertySet.get());
    ASSERT_NE(sim, nullptr);
    sim::Faults faults;
    // The simulated tuner is made to refuse a QuerySupported call with E_Fail, so the return to
    // normal on close fails.
    faults.refuse.push_back({sim::CallKind::QuerySupported, 9u, std::nullopt, 0, E_Fail});
    sim->SetFaults(faults);
    bool noticeFinished = false;
    // The person presses OK only after the done text shows, and records whether that dialog was
    // the notice.
    rig.host.SetPerson([&](DialogLogic& d, HeadlessForm& f) {
        if (f.IsEnabled(ids::kOk) && f.GetText(ids::kNoticeText) == NoticeDialog::kDoneText) {
            noticeFinished = d.TemplateId() == NoticeDialog::kTemplateId;
            f.Click(ids::kOk);
        }
    });
    rig.Close();
    EXPECT_TRUE(noticeFinished);
    // The refusal is reported once, and the tuner stays in blind-scan status.
    ASSERT_EQ(rig.form.Messages().size(), 1u);
    EXPECT_EQ(rig.form.Messages()[0].text, "don't support this interface");
    EXPECT_EQ(rig.form.Messages()[0].caption, "error");
    EXPECT_TRUE(sim->InBlindScanStatus());
}

TEST(MainDialog, NoNoticeWithoutAStartOrForOtherFamilies) {
    // Device 0 closed without a scan and device 1 closed after one both close with no dialog
    // shown.
    for (const int device : {0, 1}) {
        MainDialogRig rig(device);
        rig.Open();
        if (device == 1) {
            rig.form.Click(ids::kStart);
            rig.form.RunUntilIdle();
        }
        rig.Close();
        EXPECT_TRUE(rig.shownDialogs.empty()) << device;
        EXPECT_EQ(rig.form.EndResult(), kResultCancel);
    }
}

TEST(MainDialog, AboutOpensForItsSystemCommandsOnly) {
    MainDialogRig rig(0);
    rig.Open();
    EXPECT_EQ(rig.form.SystemMenuCommands(),
              (std::vector<std::pair<int, std::string>>{{16, "&About Veltra VidorUviv Tool."}}));
    std::string version;
    // The hook is replaced to read the version that the About dialog shows in its kPosition field.
    rig.host.SetOnShown([&](DialogLogic& d, HeadlessForm& f) {
        rig.shownDialogs.push_back(d.TemplateId());
        version = f.GetText(ids::kPosition);
    });
    // Of these four commands, exactly two must show template 100.
    for (const int command : {16, 31, 32, 0xF060}) rig.form.SystemCommand(command);
    EXPECT_EQ(rig.shownDialogs, (std::vector<int>{100, 100}));
    EXPECT_EQ(version, kBuildVersion);
}

TEST(MainDialog, FourPassScanExportsEveryCarrierOnce) {
    MainDialogRig rig(0);
    std::filesystem::create_directories(rig.paths.tempDir);
    // A pass file left in the temp folder before the scan must not reach the export.
    std::ofstream(rig.paths.tempDir / "1.xml")  // left over from an earlier scan
        << "<satellites><sat name=\"old\"><transponder frequency=\"1\"/></sat></satellites>";
    rig.Open();
    // Index 2 is ALL in both the polarisation and band lists, so the scan runs four passes; format
    // 1 is xml.
    rig.form.Choose(ids::kPol, 2);
    rig.form.Choose(ids::kBand, 2);
    rig.form.Choose(ids::kOutFormat, 1);
    rig.form.Click(ids::kStart);
    rig.form.RunUntilIdle();
    const auto out = rig.dir.Path() / "out.xml";
    rig.form.QueueSaveAnswer(out.string());
    rig.form.Click(ids::kOutput);
    std::ifstream in(out);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t transponders = 0;
    // Counts the transponder elements written.
    for (auto at = xml.find("<transponder "); at != std::string::npos; at = xml.find("<transponder ", at + 1)) {
        ++transponders;
    }
    EXPECT_EQ(transponders, static_cast<std::size_t>(rig.dialog->State().m_channelCount));
    EXPECT_GT(transponders, 60u);
    EXPECT_EQ(xml.find("old"), std::string::npos);
    EXPECT_NE(xml.find("polarization=\"1\""), std::string::npos);
    EXPECT_EQ(rig.MessageTexts().size(), 1u);  // the completion message only
}

TEST(MainDialog, APassFileOfAnEarlierScanIsNeverExportedAsThisOnes) {
    MainDialogRig rig(0);
    std::filesystem::create_directories(rig.paths.tempDir);
    std::ofstream(rig.paths.tempDir / "1.xml")
        << "<satellites><sat name=\"old\"><transponder frequency=\"1\"/></sat></satellites>";
    rig.Open();
    rig.form.Choose(ids::kPol, 2);
    rig.form.Choose(ids::kOutFormat, 1);
    rig.form.Click(ids::kStart);
    // Stopping at 2000 ms of virtual time falls within the first pass.
    ASSERT_TRUE(rig.form.RunUntil([&] { return rig.clock.NowMs() >= 2000; }));
    rig.form.Click(ids::kStop);  // in the first pass: no pass of this scan was saved
    rig.form.RunUntilIdle();
    // Output is offered even though no pass file of this scan was saved.
    ASSERT_TRUE(rig.form.IsEnabled(ids::kOutput));
    rig.form.ClearMessages();
    const auto out = rig.dir.Path() / "out.xml";
    rig.form.QueueSaveAnswer(out.string());
    rig.form.Click(ids::kOutput);
    // What this scan found goes into a new sat of the installed template, as after one pass.
    EXPECT_TRUE(rig.MessageTexts().empty());
    const std::string written = ReadFile(out);
    EXPECT_EQ(written.find("name=\"old\""), std::string::npos) << written;
    EXPECT_NE(written.find("<transponder frequency="), std::string::npos) << written;
}

sim::SimulatedTuner& TunerOf(MainDialogRig& rig) {
    auto* tuner = dynamic_cast<sim::SimulatedTuner*>(rig.platform.Config().devices[0].filter.propertySet.get());
    // Throws rather than returning null, so a test using it fails at once if device 0 is not the
    // simulated tuner.
    if (tuner == nullptr) throw std::logic_error("device 0 is not the simulated tuner");
    return *tuner;
}

bool InputsEnabled(HeadlessForm& f) {
    // True only when every one of these inputs is enabled.
    for (const int id : {ids::kFreqLower, ids::kFreqUpper, ids::kPol, ids::kBand, ids::kLnbType, ids::kLof1,
                         ids::kLofSwitch, ids::kLof2, ids::kDiseqc, ids::kFileName, ids::kSatName,
                         ids::kOutFormat, ids::kPosition}) {
        if (!f.IsEnabled(id)) return false;
    }
    return true;
}

// Between two passes, and just after the second has started, the scan still runs: close and
// Output wait for its end, and Start stays locked.
TEST(MainDialog, AMultiPassScanIsOneScanFromStartToItsLastPass) {
    MainDialogRig rig(0);
    rig.Open();
    rig.form.Choose(ids::kPol, 2);
    rig.form.Choose(ids::kOutFormat, 1);
    rig.form.Click(ids::kStart);
    const auto out = rig.dir.Path() / "out.xml";
    // Checks that the scan is still treated as running: the inputs are locked, Close is refused,
    // and an Output press delivered straight to the dialog writes nothing.
    const auto expectScanning = [&](const char* moment) {
        SCOPED_TRACE(moment);
        EXPECT_FALSE(rig.form.IsEnabled(ids::kStart));
        EXPECT_FALSE(rig.form.IsEnabled(ids::kOutput));
        EXPECT_FALSE(InputsEnabled(rig.form));
        rig.Close();
        EXPECT_EQ(rig.MessageTexts(), Strings{"It is on Scanning,Please stop it first!"});
        EXPECT_FALSE(rig.form.EndResult());
        rig.form.QueueSaveAnswer(out.string());
        rig.dialog->OnClicked(ids::kOutput);  // a press already on its way
        EXPECT_FALSE(std::filesystem::exists(out));
        rig.form.ClearMessages();
    };
    // While the continuation timer is active the scan is between passes; once it stops, the second
    // pass has begun.
    ASSERT_TRUE(rig.form.RunUntil([&] { return rig.form.TimerActive(ids::kContinuationTimer); }));
    expectScanning("in the gap between the passes");
    ASSERT_TRUE(rig.form.RunUntil([&] { return !rig.form.TimerActive(ids::kContinuationTimer); }));
    EXPECT_EQ(rig.form.GetText(ids::kStatus), "Scanning Low Band Horizontal Polarization");
    expectScanning("just after the continuation");
    rig.form.RunUntilIdle();
    ASSERT_EQ(rig.MessageTexts().size(), 1u);  // the completion message
    EXPECT_TRUE(rig.form.IsEnabled(ids::kOutput));
    EXPECT_TRUE(InputsEnabled(rig.form));
    rig.form.QueueSaveAnswer(out.string());
    rig.form.Click(ids::kOutput);
    const std::string xml = ReadFile(out);
    std::size_t transponders = 0;
    for (auto at = xml.find("<transponder "); at != std::string::npos; at = xml.find("<transponder ", at + 1)) {
        ++transponders;
    }
    EXPECT_EQ(transponders, static_cast<std::size_t>(rig.dialog->State().m_channelCount));
    rig.Close();
    EXPECT_EQ(rig.form.EndResult(), kResultCancel);
    rig.dialog->OnDialogEnded();
    EXPECT_FALSE(TunerOf(rig).InBlindScanStatus());
}

// Once the close has begun, nothing starts a pass: not a Start that reaches the dialog while
// the notice is up.
TEST(MainDialog, NoPassStartsOnceTheCloseHasBegun) {
    MainDialogRig rig(0);
    rig.Open();
    rig.form.Click(ids::kStart);
    rig.form.RunUntilIdle();
    // While the notice is up, the person delivers a Start and a continuation tick directly, then
    // presses OK; neither may start a pass.
    rig.host.SetPerson([&](DialogLogic&, HeadlessForm& f) {
        rig.dialog->OnClicked(ids::kStart);
        rig.dialog->OnTimer(ids::kContinuationTimer);
        if (f.IsEnabled(ids::kOk)) f.Click(ids::kOk);
    });
    rig.Close();
    EXPECT_EQ(rig.form.EndResult(), kResultCancel);
    rig.dialog->OnDialogEnded();
    EXPECT_FALSE(TunerOf(rig).InBlindScanStatus());
    EXPECT_FALSE(rig.dialog->State().m_scanning);
}

// A refused poll ends the scan: the dialog is usable again at once, and a Stop already on its
// way changes nothing.
TEST(MainDialog, RefusedPollEndsTheScanAndAStopAfterItKeepsTheDialogUsable) {
    MainDialogRig rig(0);
    rig.Open();
    sim::Faults faults;
    // Get calls are refused with E_Fail from the given point on, so a poll fails during the first
    // pass.
    faults.refuse.push_back({sim::CallKind::Get, std::nullopt, std::nullopt, 3, E_Fail});
    TunerOf(rig).SetFaults(faults);
    rig.form.Click(ids::kStart);
    // Runs until the failure message appears, then delivers a Stop straight to the dialog.
    ASSERT_TRUE(rig.form.RunUntil([&] { return !rig.form.Messages().empty(); }));
    rig.dialog->OnClicked(ids::kStop);
    rig.form.RunUntilIdle();
    EXPECT_EQ(rig.MessageTexts(), Strings{"Get KSPROPERTY_BDA_BLIND_SCAN error"});
    EXPECT_FALSE(rig.dialog->State().m_scanning);
    EXPECT_TRUE(InputsEnabled(rig.form));
    EXPECT_TRUE(rig.form.IsEnabled(ids::kStart));
    EXPECT_FALSE(rig.form.IsEnabled(ids::kStop));
    // Output is offered exactly when the list holds entries.
    EXPECT_EQ(rig.form.IsEnabled(ids::kOutput), rig.form.ListCount(ids::kList) > 0);
    const auto calls = TunerOf(rig).CallLog();
    ASSERT_FALSE(calls.empty());
    ASSERT_TRUE(calls.back().command.has_value());  // the failed pass is stopped in the driver
    EXPECT_EQ(calls.back().command->command, ScanCommandBlock::kStop);

    // With the faults cleared, a new scan must run to completion.
    TunerOf(rig).SetFaults({});
    rig.form.ClearMessages();
    rig.form.Click(ids::kStart);
    rig.form.RunUntilIdle();
    EXPECT_EQ(rig.form.GetText(ids::kStatus), "Blind Scan has completed!");
    rig.Close();
    EXPECT_EQ(rig.form.EndResult(), kResultCancel);
}

// After Stop the pass still ends with a last poll; until then Start is not offered.
TEST(MainDialog, StartStaysLockedUntilAStoppedPassHasEnded) {
    MainDialogRig rig(0);
    rig.Open();
    rig.form.Click(ids::kStart);
    // After Stop at 2000 ms, Start and Stop are both disabled, and Enter does not end the scan
    // until the pass's last poll.
    ASSERT_TRUE(rig.form.RunUntil([&] { return rig.clock.NowMs() >= 2000; }));
    rig.form.Click(ids::kStop);
    EXPECT_EQ(rig.form.GetText(ids::kStatus), "Blind Scan is stopped by user!");
    EXPECT_FALSE(rig.form.IsEnabled(ids::kStart));
    EXPECT_FALSE(rig.form.IsEnabled(ids::kStop));
    rig.form.PressEnter();
    EXPECT_TRUE(rig.dialog->State().m_scanning);
    rig.form.RunUntilIdle();
    EXPECT_FALSE(rig.dialog->State().m_scanning);
    EXPECT_TRUE(rig.form.IsEnabled(ids::kStart));
    EXPECT_TRUE(InputsEnabled(rig.form));
    rig.form.ClearMessages();
    rig.form.PressEnter();
    rig.form.RunUntilIdle();
    EXPECT_EQ(rig.form.GetText(ids::kStatus), "Blind Scan has completed!");
    EXPECT_EQ(rig.MessageTexts().size(), 1u);
}

TEST(MainDialog, DiseqcChoiceIsKept) {
    MainDialogRig rig(0);
    rig.Open();
    // Index 3 of the DiSEqC list is kept in the state as 3.
    rig.form.Choose(ids::kDiseqc, 3);
    EXPECT_EQ(rig.dialog->State().m_diseqc, 3);
}

TEST(NoticeDialog, RefusesToCloseUntilItsProgressHasRun) {
    VirtualClock clock;
    HeadlessLoop loop(clock);
    HeadlessModalHost host(loop);
    std::vector<int> progress;
    // A person who tries every way out at every moment.
    host.SetPerson([&](DialogLogic&, HeadlessForm& f) {
        if (progress.empty() || progress.back() != f.Progress(ids::kProgress)) {
            progress.push_back(f.Progress(ids::kProgress));
        }
        if (clock.NowMs() < 6000) {
            EXPECT_FALSE(f.IsEnabled(ids::kOk));
            EXPECT_EQ(f.GetText(ids::kNoticeText), NoticeDialog::kWaitingText);
        }
        f.PressEnter();
        f.PressEscape();
        f.Close();
        f.Click(ids::kOk);
    });
    NoticeDialog notice(clock);
    // The result is cancel even though OK is clicked at every call.
    EXPECT_EQ(host.RunModal(notice), kResultCancel);
    EXPECT_TRUE(notice.Done());
    // 500 + 11 × 500 = 6000 ms of virtual time.
    EXPECT_EQ(clock.NowMs(), 500 + 11 * 500);
    // Twelve values rise in steps of 7 from 0 to 77, then the final value is 100.
    EXPECT_EQ(progress, (std::vector<int>{0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 100}));
}

TEST(NoticeDialog, EndsWithTheSuccessTextAndAnOkButton) {
    VirtualClock clock;
    HeadlessLoop loop(clock);
    HeadlessModalHost host(loop);
    std::string text;
    host.SetPerson([&](DialogLogic&, HeadlessForm& f) {
        // OK is pressed only once it is enabled and the done text shows, so the dialog ends with
        // an OK result.
        if (f.IsEnabled(ids::kOk) && f.GetText(ids::kNoticeText) == NoticeDialog::kDoneText) {
            text = f.GetText(ids::kNoticeText);
            f.Click(ids::kOk);
        }
    });
    NoticeDialog notice(clock);
    EXPECT_EQ(host.RunModal(notice), kResultOk);
    EXPECT_EQ(text, NoticeDialog::kDoneText);
}

}  // namespace
}  // namespace veltra::test
